// The subcontract plan by industry (jobs 128 and 154), A4 portrait: one row per industry and
// the total row, a pledge, the date, the signature lines and the addressee, each edition with
// its own texts and heading (plain title lines or the boxed block, BoxedHeader.h).
// Tu_rep_BidINDPlanfrm prints the amounts A, B and C; Trep_BidINDEXtbONLYPlan only C.
// The three tables (rows, date, totals) belong to the job.
#pragma once

#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <string>
#include <vector>

class Tfrm_Excel;

class TIndustryPlanReport : public TRpReport {
public:
    TRpBand& RpBandtitlevln;
    TRpBand& RpBandGONGSA;
    TRpBand& RpBand1;
    TRpBand& RpBand5;
    TRpBand& SummaryBand1;
    TRpBand& PageFooterBand1;
    TRpLabel& rpl_Title;
    TRpLabel& Rpbidno;
    TRpLabel& Rpbidname;
    TRpLabel& Rpgnametltbdname;
    TRpLabel& Rpgnametltsubcost;
    TRpLabel& RpLabel17;
    TRpLabel& INDcodesun;
    TRpLabel& INDustryname;
    TRpLabel& INDsubtcostsum;
    TRpMemo& RpsummSicont;
    TRpLabel& bidPRINRDATE;
    TRpLabel& Rpfoottit1;
    TRpLabel& Rpfoottit2;
    TRpLabel& Rpfoottit3;
    TRpLabel& Rpcompanyown;

    // The design width in pixels (96 per inch) between the margins of A4 portrait.
    static constexpr double kWidth = 718;

protected:
    struct TColumn {
        const char* Head;     // over the sub-head when it has one
        const char* HeadName; // the head label's name
        const char* Sub;      // "" for a head spanning the band
        const char* SubName;
        double Width;
        const char* Cell;  // the detail label's name, "" for none
        const char* Field; // its column
    };
    TIndustryPlanReport(std::string className, Tfrm_Excel& owner, TSQLiteTable& rows, TSQLiteTable& date,
                        TSQLiteTable& totals, const std::vector<TColumn>& columns, std::string totalOrder);

    // Pledge lines, addressee and heading of an edition.
    enum class THeading { Plain, Boxed, NoBlock, Design };
    void SetEditionTexts(const std::string& addressee, const std::vector<std::string>& pledge,
                         THeading heading);
    TRpLabel& Cell(const std::string& field);

    Tfrm_Excel& FOwner;
    TSQLiteTable& FRows;
    TSQLiteTable& FDate;
    TSQLiteTable& FTotals;

private:
    // Heads, cells and rules of the table; returns the head label RpLabel17.
    static TRpLabel& BuildTable(TRpBand& head, TRpBand& detail, const std::vector<TColumn>& columns);
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpBand4BeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpReportPreview(TRpPrinter& Sender);

    std::string FTotalOrder; // the total row's weight order in this form's totals
    struct TAmount {
        TRpLabel* Label;
        std::string Field;
        std::string What; // the column's heads, as a refusal names its numbers
    };
    std::vector<TAmount> FAmounts;
};

class Tu_rep_BidINDPlanfrm : public TIndustryPlanReport {
public:
    Tu_rep_BidINDPlanfrm(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& date, TSQLiteTable& totals);
    TRpLabel& RpLblheadvln;

    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
};

class Trep_BidINDEXtbONLYPlan : public TIndustryPlanReport {
public:
    Trep_BidINDEXtbONLYPlan(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& date, TSQLiteTable& totals);

    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
};
