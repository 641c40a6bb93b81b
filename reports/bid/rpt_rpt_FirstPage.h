// Trpt_FirstPage: the cover page of a bill of quantities for the whole bid (jobs 7 and 157):
// title, management number, construction name on two lines, the total amount in Korean words
// and in figures, company and chief. A4 landscape; the job sets every value label before it
// previews; the one detail band prints exactly once. AmountToWords writes digits in Korean
// words, the way amounts are written out on Korean bid documents.
#pragma once

#include "reports/bid/CoverReport.h"

#include <string>

class Trpt_FirstPage : public TCoverReport {
public:
    Trpt_FirstPage();

    // "64539847000" -> "육백사십오억삼천구백팔십사만칠천": groups of four digits from the right
    // with their units (만, 억, 조, 경, 해); digits beyond the 24th from the right are dropped.
    static std::string AmountToWords(const std::string& digits);
    // One group of up to four digits: each digit but 0 with its place unit (천, 백, 십); "" for 0.
    static std::string FourDigitsToWords(const std::string& group);

    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void DetailBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpReportPreview(TRpPrinter& Sender);

private:
    int FDetailCount = 0;
};
