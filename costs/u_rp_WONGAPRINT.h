// The bidder's cost statement ("[ 입 찰 자 용 ]"), printed one detail band per row of a bidder
// statement (label, formula text, rate text, amount): Trp_WONGAPRINTwdq for edition 4, closed by
// the frame line under "[총공사비계]", and Trp_WONGAPRINTneorb for the others, with a dotted
// line under every row but the rated items of the grand total and the supplied material.
#pragma once

#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <string>

class TBidderCostReport : public TRpReport {
public:
    TRpBand& RpBand1;
    TRpLabel& RpLabel1;
    TRpLabel& rpl_partname;
    TRpBand& TitleBand1;
    TRpLabel& rpl_constName;
    TRpBand& DetailBand1;
    TRpLabel& RpLabelcont;
    TRpLabel& RpLabeltaget;
    TRpLabel& RpLabelRATE;
    TRpLabel& RpLabelCOST;
    TRpBand& RpBand5;

protected:
    // rows: the statement, not owned; bidName: the construction name of the title band.
    TBidderCostReport(std::string className, TSQLiteTable& rows, std::string bidName);
    // The per-row frame lines (and the dotted line) of each form.
    virtual void RowLines(const std::string& pos, const std::string& label) = 0;

private:
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void DetailBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpReportPreview(TRpPrinter& Sender);

    TSQLiteTable& FRows;
    std::string FBidName;
    double FLabelLeft;
};

class Trp_WONGAPRINTwdq : public TBidderCostReport {
public:
    Trp_WONGAPRINTwdq(TSQLiteTable& rows, std::string bidName);

private:
    void RowLines(const std::string& pos, const std::string& label) override;
};

class Trp_WONGAPRINTneorb : public TBidderCostReport {
public:
    Trp_WONGAPRINTneorb(TSQLiteTable& rows, std::string bidName);
    TRpShape& RpShape1;

private:
    void RowLines(const std::string& pos, const std::string& label) override;
};
