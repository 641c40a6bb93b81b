// The three forms of the subcontract cost sheet (jobs 129, 131 and 153), A4 portrait: one row per
// line of the cost-sheet query, the line's name and its amounts.
//
//  - Trp_IndWONGAPRINTDoc: bid and subcontract amounts (job 129);
//  - Trp_IndWONGAPRINTDocvlninv: the survey amount before them, headed "조사금액" in edition 1 and
//    "설계금액" elsewhere (job 131 outside editions 2-4, 6 and 8-10);
//  - Trp_IndkongsabiTorvex: the subcontract amount alone (job 131 in editions 2-4, 6, 8-10, and
//    job 153).
//
// Each form carries the plain title lines as page header and the boxed block (bid name, contract
// name) as title band; the editions that want the block print it on every page instead
// (BoxedHeader.h). The contract name (job argument 3) fills the plain lines' contract label on
// every form and edition. The row named "[도급비계]" gets a rule above it.
#pragma once

#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <string>

class Tfrm_Excel;

// What sets the three forms apart.
struct TCostSheetForm {
    const char* ClassName;
    const char* Title;        // the plain title line
    const char* NameCaption;  // before the bid name
    const char* IndCaption;   // before the contract name
    bool SurveyColumn;        // 조사금액 / 설계금액
    bool BidColumn;           // 입찰금액
    bool (*BoxedHeading)(int edition); // the editions printing the boxed block on every page
};

class TCostSheetReport : public TRpReport {
public:
    TRpBand& RpBandtitlevln;
    TRpBand& RpBandGONGSA;
    TRpBand& RpBand17;
    TRpBand& DetailBand1;
    TRpBand& RpBand5;
    TRpLabel& RpLabelTitle;
    TRpLabel& Rpbidnm;
    TRpLabel& RpbidINDname;
    TRpLabel& Rpgnametltbdname;
    TRpLabel& Rpgnametltsubcost;
    TRpLabel& RpLabelcont;
    TRpLabel* RpLabel2 = nullptr;     // the survey column's head
    TRpLabel* RpbidSURCOST = nullptr; // the survey amount
    TRpLabel* RpbidTCOST = nullptr;   // the bid amount
    TRpLabel& RpsubTCOST;

    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpBandtitlevlnBeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpReportPreview(TRpPrinter& Sender);

protected:
    TCostSheetReport(const TCostSheetForm& form, Tfrm_Excel& AOwner, TSQLiteTable& rows,
                     const std::string& contractName);

private:
    const TCostSheetForm& FForm;
    Tfrm_Excel& FOwner;
    TSQLiteTable& FRows;
    std::string FContractName;
};

class Trp_IndWONGAPRINTDoc : public TCostSheetReport {
public:
    Trp_IndWONGAPRINTDoc(Tfrm_Excel& AOwner, TSQLiteTable& rows, const std::string& contractName);
};

class Trp_IndWONGAPRINTDocvlninv : public TCostSheetReport {
public:
    Trp_IndWONGAPRINTDocvlninv(Tfrm_Excel& AOwner, TSQLiteTable& rows, const std::string& contractName);
};

class Trp_IndkongsabiTorvex : public TCostSheetReport {
public:
    Trp_IndkongsabiTorvex(Tfrm_Excel& AOwner, TSQLiteTable& rows, const std::string& contractName);
};
