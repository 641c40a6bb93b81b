// TBidTotalReport: the one form behind the four summary tables (집계표). A4 landscape: the title,
// the construction name and the page number; a framed grey column header; one framed line per
// result row with vertical rules; the bidder and the print date in the footer. The work-type
// layouts print the item number and the remarks, the grand layouts leave them out and sit
// 25 mm from the left edge; the layouts of editions 14 and 16 under judge-way type 1 drop the
// material column and head the expense column "재료비+경비".
//
// Rows come from the job's result table (columns looked up by name, case-insensitively); a zero
// amount prints "0" in the grand layouts (none at all on their spacer rows, qx_Order "3") and
// blank in the work-type layouts. Amounts and quantities show every digit of the 64-bit range of
// whole won; a number beyond it raises EAmountRange naming the row and the column, so the job ends
// in the handler's warning rather than print a figure it cannot show. The print date is the local
// date, set before the first row so that a table without rows prints it too.
#pragma once

#include "platform/report/RpReport.h"

#include <string>

class TSQLiteTable;
class Tfrm_Excel;

struct TBidTotalLayout {
    bool WorkType = false;    // number and remarks columns, 12 pt title, Arial Narrow numbers
    bool JoinedCosts = false; // no material column; expense headed "재료비+경비"
};

class TBidTotalReport : public TRpReport {
public:
    TRpBand& RpBand3; // page header
    TRpBand& RpBand1; // column header
    TRpBand& RpBand2; // detail
    TRpBand& RpBand5; // page footer
    TRpLabel& rpl_Title;
    TRpLabel& rpl_ConstName;
    TRpSystemLabel& rps_PageNumber;
    TRpLabel* rpl_Num = nullptr;
    TRpLabel* rpl_Des = nullptr;
    TRpLabel* rpl_Size = nullptr;
    TRpLabel* rpl_Unit = nullptr;
    TRpLabel* rpl_Qty = nullptr;
    TRpLabel* rpl_MCost = nullptr; // none in the joined-cost layouts
    TRpLabel* rpl_LCost = nullptr;
    TRpLabel* rpl_ECost = nullptr;
    TRpLabel* rpl_TCost = nullptr;
    TRpLabel* rpl_Bigo = nullptr; // work-type layouts only
    TRpLabel& rpl_CoName;
    TRpLabel& rpl_PrtDate;

    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpBand3BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpBand2BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpBand2AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpBand5BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpReportPreview(TRpPrinter& Sender);

protected:
    // The table is the job's and stays its own.
    TBidTotalReport(std::string className, const TBidTotalLayout& layout, Tfrm_Excel& AOwner,
                    const std::string& title, TSQLiteTable& ATable);

private:
    TBidTotalLayout FLayout;
    Tfrm_Excel& FOwner;
    TSQLiteTable& FTable;
};
