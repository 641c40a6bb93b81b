// Tu_rep_BidSubContjongbid3: the subcontract management plan of the whole bid (job 116,
// edition 1), A4 landscape. An overview of the bid amount, the subcontracted amount and their
// ratio, then every subcontracted item with its bid and subcontract unit prices (material,
// labour, expense) and amounts, closed by the total row; the item name is a rich-text field
// that wraps and makes its row taller. The four tables belong to the job.
#pragma once

#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <string>
#include <vector>

class Tfrm_Excel;

class Tu_rep_BidSubContjongbid3 : public TRpReport {
public:
    // rows: the items and the total row; amounts: BD_TOTCOST, SUB_TOTCOST, SUBBDPERRATIO.
    Tu_rep_BidSubContjongbid3(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& partName,
                              TSQLiteTable& amounts, TSQLiteTable& date);

    TRpBand& RpBand3;         // page header
    TRpBand& TitleBand1;      // title
    TRpBand& RpBand1;         // column header
    TRpBand& RpBand4;         // detail
    TRpBand& SummaryBand1;    // summary
    TRpBand& PageFooterBand1; // page footer
    TRpLabel& Rpbidno;
    TRpLabel& Rpbidname;
    TRpLabel& RpTotCost;
    TRpLabel& RpSubRatio;
    TRpLabel& RpSubTotCost;
    TRpLabel& biddetailcd;
    TRpRichText& bidbpname;
    TRpLabel& rpbidqty;
    TRpLabel& bidPRINRDATE;

    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpBand4BeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpReportPreview(TRpPrinter& Sender);

private:
    Tfrm_Excel& FOwner;
    TSQLiteTable& FRows;
    TSQLiteTable& FPartName;
    TSQLiteTable& FAmounts;
    TSQLiteTable& FDate;
    // The eight amount cells after the quantity, with their columns.
    std::vector<std::pair<TRpLabel*, std::string>> FAmountCells;
};
