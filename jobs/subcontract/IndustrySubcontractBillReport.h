// Tu_rep_BidINDSubContMAKE: the bill of one industry's subcontract (jobs 127 and 152), A4
// landscape. Each item row gives the subcontract unit prices and amounts per cost kind beside
// the bid unit prices and the bid amounts of the subcontracted quantity; a total row closes it.
// The sixteen money columns print in Arial Narrow, each column at one size for the whole
// document; long names, sizes and part names wrap and their row grows.
//
// By edition the heading is either plain title lines (editions 1, 10 and most others) or the
// boxed block with the bid and contract names on every page (editions 2-4 and 6-9), switched
// through BoxedHeader.h.
#pragma once

#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <string>
#include <vector>

class Tfrm_Excel;

// Editions whose bill heading is the boxed block on every page.
bool UsesBoxedHeader(int edition);

class Tu_rep_BidINDSubContMAKE : public TRpReport {
public:
    // contractName: job argument 2; rows and totals are the job's tables.
    Tu_rep_BidINDSubContMAKE(Tfrm_Excel& AOwner, const std::string& contractName, TSQLiteTable& rows,
                             TSQLiteTable& totals);

    TRpBand& RpBandtitlevln;
    TRpBand& RpBandGONGSA;
    TRpBand& RpBand1;
    TRpBand& RpBand5;
    TRpBand& RpBandsummary;
    TRpBand& PageFooterBand1;
    TRpLabel& rpl_Title;
    TRpLabel& Rpbidnm;
    TRpLabel& RpLabel25;
    TRpLabel& RpbidINDname;
    TRpLabel& Rpgnametltbdname;
    TRpLabel& Rpgnametltsubcost;
    TRpLabel& RpLabel13;
    TRpRichText& bidBPCDNM;
    TRpRichText& bidbpname;
    TRpRichText& bidBDSIZE;
    TRpRichText& bidBDUNIT;
    TRpRichText& rpbidqty;

    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpBand4BeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpReportPreview(TRpPrinter& Sender);

private:
    void FitNumberColumns();

    struct TCell {
        TRpLabel* Label;
        std::string Field;
        std::string What; // what its number is, as a refusal names it
    };
    Tfrm_Excel& FOwner;
    std::string FContractName;
    TSQLiteTable& FRows;
    TSQLiteTable& FTotals;
    std::vector<TCell> FAmounts; // the sixteen amount labels of a row
    std::vector<TCell> FTotalCells;
    double FQuantitySize = 6; // the quantity column's size in this document
};
