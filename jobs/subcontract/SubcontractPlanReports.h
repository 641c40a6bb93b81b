// The subcontract plan of one part (job 99), one form per edition on a shared A4 landscape
// layout: a page header with the title, a title band, column heads over a ruled table of the
// subcontracted items, a summary with the pledge, date and signature lines, and a page footer.
// Tu_rep_BidSubCont (edition 2) carries the totals line under its heads on the first page only;
// Tu_rep_BidSub_Z (edition 3) and Tu_rep_BidSub_TB (edition 7) total in their summary.
// The four tables (items, part name, totals, date) belong to the job and outlive the report.
#pragma once

#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <string>
#include <vector>

class Tfrm_Excel;

class TSubcontractPlanReport : public TRpReport {
public:
    TRpBand& RpBand3;         // page header
    TRpBand& TitleBand1;      // title
    TRpBand& RpBand1;         // column header
    TRpBand& RpBand4;         // detail
    TRpBand& SummaryBand1;    // summary
    TRpBand& PageFooterBand1; // page footer
    TRpLabel& rpl_ConstInfo;
    TRpLabel& RpLabel53;
    TRpLabel& rpl_Date;

    // Design unit: pixels at 96 per inch.
    static constexpr double kWidth = 1046;

protected:
    // One printed column: its head (lines separated by "\r"), the detail column it shows and
    // how: text to the left, amounts through the amount format, ratios as the query gives them.
    enum class TCell { Text, Amount, Ratio };
    struct TColumn {
        const char* Head;
        const char* Field;
        double Width;
        TCell Kind;
    };

    TSubcontractPlanReport(std::string className, Tfrm_Excel& owner, TSQLiteTable& rows,
                           TSQLiteTable& partName, TSQLiteTable& totals, TSQLiteTable& date,
                           std::vector<TColumn> columns, double headHeight, double headsHeight);

    // The total of `field` as it prints ("" without totals); one no amount can be stops the report,
    // naming the sum line "계" and what the total is.
    std::string Total(const std::string& field, const std::string& what) const;
    // A label under the column showing `field`, in `band` at `top`, filled with that total.
    TRpLabel& AddTotal(TRpBand& band, const std::string& field, double top, double height);
    TRpLabel& AddText(TRpBand& band, const std::string& name, double left, double top, double width,
                      double height, const std::string& caption, bool bold = false);
    // Rules between the columns of a band from `top` down `height`.
    void AddColumnRules(TRpBand& band, double top, double height, bool stretch);

    Tfrm_Excel& FOwner;
    TSQLiteTable& FRows;
    TSQLiteTable& FPartName;
    TSQLiteTable& FTotals;
    TSQLiteTable& FDate;

private:
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpBand4BeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpReportPreview(TRpPrinter& Sender);

    struct TTotal {
        TRpLabel* Label;
        std::string Field;
        std::string What;
    };
    std::vector<TColumn> FColumns;
    std::vector<double> FLefts;
    std::vector<TRpLabel*> FCells;
    std::vector<std::string> FWhats; // what each column's numbers are (HeadSubject of its head)
    std::vector<TTotal> FTotalLabels;
};

// Edition 2: the addressed plan with contract amounts and both ratios.
class Tu_rep_BidSubCont : public TSubcontractPlanReport {
public:
    Tu_rep_BidSubCont(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& partName, TSQLiteTable& totals,
                      TSQLiteTable& date);
    TRpLabel& RpLabel15;
    TRpLabel& RpLabel38;

private:
    void RpBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
};

// Edition 3: design, bid and subcontract unit prices with the bidder's particulars.
class Tu_rep_BidSub_Z : public TSubcontractPlanReport {
public:
    Tu_rep_BidSub_Z(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& partName, TSQLiteTable& totals,
                    TSQLiteTable& date);
    TRpLabel& rpl_BidName;
    TRpLabel& rpl_CoName;
    TRpLabel& rpl_CoChiefName;
    TRpLabel& rpl_CoAddress;
};

// Edition 7: unit prices and subcontract amounts, two signing members and the addressee.
class Tu_rep_BidSub_TB : public TSubcontractPlanReport {
public:
    Tu_rep_BidSub_TB(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& partName, TSQLiteTable& totals,
                     TSQLiteTable& date);
    TRpLabel& rpl_BidName;
    TRpLabel& rpl_TCost;

private:
    void PageFooterBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
};
