// Trpt_FirstPageDae: the cover page of each part of a bid (job 92): one A4 landscape page per
// row of its table (BP_NAME, TOTALCOST), titled with the part's name for a bid, with the part's
// total in Korean words and in figures. The job sets the management number, the construction
// name, the company and the chief before it previews.
#pragma once

#include "reports/bid/CoverReport.h"

#include <string>

class TSQLiteTable;
class Tfrm_Excel;

class Trpt_FirstPageDae : public TCoverReport {
public:
    // The table is the job's and stays its own.
    Trpt_FirstPageDae(Tfrm_Excel& AOwner, TSQLiteTable& ATable);

    // The same words as Trpt_FirstPage::AmountToWords.
    static std::string AmountToWords(const std::string& digits);

    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void DetailBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpReportPreview(TRpPrinter& Sender);

private:
    Tfrm_Excel& FOwner;
    TSQLiteTable& FTable;
};
