// The bid information sheets previewed on their own (jobs 5 and 91): Trp_prt, the sheet of most
// editions, and its variants Trp_prt0 (without the review-method line), Trp_prt3 and Trp_prt33
// (the forms of editions 2 and 8) and Trp_prt14 (editions 13, 14 and 16). Each is the company
// block in a column header, one line per part and the bid's basic data in the summary; the
// forms differ only in their summary lines and, for Trp_prt, in the page's top margin.
#pragma once

#include "reports/bid/BidInfoSheet.h"

class Trp_prt : public TBidInfoSheet {
public:
    // Both tables stay the job's.
    Trp_prt(Tfrm_Excel& AOwner, TSQLiteTable& APartTable, TSQLiteTable& ABidInfoTable);
};

// As Trp_prt without the review-method line (job 91, editions 3 and 5).
class Trp_prt0 : public TBidInfoSheet {
public:
    Trp_prt0(Tfrm_Excel& AOwner, TSQLiteTable& APartTable, TSQLiteTable& ABidInfoTable);
};

// Editions 2 and 8 (job 5): the review method from list B; for an edition-8 bid of kind "0" or
// "A0" the review-method line prints blank.
class Trp_prt3 : public TBidInfoSheet {
public:
    Trp_prt3(Tfrm_Excel& AOwner, TSQLiteTable& APartTable);
    void RpBand3BeforePrint(TRpBand& Sender, bool& PrintBand);
};

// As Trp_prt3 without the review-method line (job 91, edition 2).
class Trp_prt33 : public TBidInfoSheet {
public:
    Trp_prt33(Tfrm_Excel& AOwner, TSQLiteTable& APartTable);
};

// Editions 13, 14 and 16 (job 5): no bid notice number, bid date or contract department. The
// Bid_Info table is taken but not read.
class Trp_prt14 : public TBidInfoSheet {
public:
    Trp_prt14(Tfrm_Excel& AOwner, TSQLiteTable& APartTable, TSQLiteTable& ABidInfoTable);
};

// The part line's caption of these forms: the part-kind label and " 작성자".
std::string PartKindMakerCaption(const TBidInfoSheet& sheet);
