// The information sheets printed as a composite of two reports, a first page and a page of the
// parts' contact persons: Trp_prtVELUN (editions 1 and 8) and Trp_prtWDQ (edition 4). The
// holding form is never printed itself: it runs its own part query, owns its three members
// and its composite RpCompositeReport5, which lists the first page for the job (job 91 gets the
// one without the review-method line) and the contacts page, and previews them as one
// document in the pack's standard preview. Its output is named after the holding form.
#pragma once

#include "platform/SQLiteTable.h"
#include "platform/report/RpComposite.h"
#include "reports/bid/BidInfoSheet.h"

#include <memory>

class TBidInfoComposite : public TRpReport {
public:
    TRpCompositeReport RpCompositeReport5; // A4 portrait, duplex, one copy

    Tfrm_Excel& JobForm() const { return FJobForm; }
    TSQLiteTable& PartTable() { return FPartTable; }
    void RpCompositeReport5AddReports(TRpCompositeReport& Sender);

protected:
    TBidInfoComposite(std::string className, Tfrm_Excel& AOwner);
    // Set by the holding form once its members exist.
    TRpReport* FFirstPage = nullptr;   // job 5
    TRpReport* FFirstPage91 = nullptr; // job 91
    TRpReport* FContacts = nullptr;

private:
    Tfrm_Excel& FJobForm;
    TSQLiteTable FPartTable; // all parts in BP_CD order, shared by the members
};

class Trp_prtVELUN;
class Trp_prtWDQ;

// First page of Trp_prtVELUN for job 5: the company block in a page header, the part lines,
// and the basic data with the orderer's and the customer's contacts side by side; the review
// method from list C for edition 6, else list D.
class Trp_prt2 : public TBidInfoSheet {
public:
    Trp_prt2(Trp_prtVELUN& AOwner, TSQLiteTable& APartTable);
};

// First page of Trp_prtVELUN for job 91: as Trp_prt2 without the review-method line, the
// company block in a title band (first page only).
class Trp_prt1 : public TBidInfoSheet {
public:
    Trp_prt1(Trp_prtVELUN& AOwner, TSQLiteTable& APartTable);
};

// Contacts page of Trp_prtVELUN: each part's contact person by part kind.
class Trp_prt4 : public TBidInfoSheet {
public:
    Trp_prt4(Trp_prtVELUN& AOwner, TSQLiteTable& APartTable);
};

// First page of Trp_prtWDQ for job 5: parts by name; from judge way 7 the construction type
// and size take the places of the alternative-bid flag and the review method.
class Trp_prt661 : public TBidInfoSheet {
public:
    Trp_prt661(Trp_prtWDQ& AOwner, TSQLiteTable& APartTable);
    void RpBand3BeforePrint(TRpBand& Sender, bool& PrintBand);
};

// First page of Trp_prtWDQ for job 91: as Trp_prt661 without the review-method or size line;
// larger title and headings.
class Trp_prt663 : public TBidInfoSheet {
public:
    Trp_prt663(Trp_prtWDQ& AOwner, TSQLiteTable& APartTable);
};

// Contacts page of Trp_prtWDQ: each part's contact person by part name.
class Trp_prt662 : public TBidInfoSheet {
public:
    Trp_prt662(Trp_prtWDQ& AOwner, TSQLiteTable& APartTable);
};

class Trp_prtVELUN : public TBidInfoComposite {
public:
    // The part table is not used: the composite queries its own.
    Trp_prtVELUN(Tfrm_Excel& AOwner, TSQLiteTable& APartTable);
    std::unique_ptr<Trp_prt2> prt2;
    std::unique_ptr<Trp_prt4> prt4;
    std::unique_ptr<Trp_prt1> prt1;
};

class Trp_prtWDQ : public TBidInfoComposite {
public:
    Trp_prtWDQ(Tfrm_Excel& AOwner, TSQLiteTable& APartTable);
    std::unique_ptr<Trp_prt661> prt661;
    std::unique_ptr<Trp_prt662> prt662;
    std::unique_ptr<Trp_prt663> prt663;
};

// The part line's caption of the edition-4 first pages: the part name, then "작성자" one blank
// apart, or five when the name is shorter than 4 bytes.
std::string PartNameMakerCaption(const TBidInfoSheet& sheet);
