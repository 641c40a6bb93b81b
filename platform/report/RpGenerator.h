// TRpGenerator: one generation of a report into a printer object: the band order, page
// opening and closing, page headers and footers, forced page breaks and the placing of band
// fragments. Internal to the pack.
#pragma once

#include "platform/report/RpBand.h"
#include "platform/report/RpDocument.h"
#include "platform/report/RpLayoutCheck.h"

#include <vector>

class TRpReport;
class TRpPrinter;

class TRpGenerator {
public:
    TRpGenerator(TRpReport& report, TRpPrinter& printer, int firstPageNumber);
    void Run();

    // The page being generated, or the next one when no page is open.
    int PageNumber() const { return FPageOpen ? FPageNumber : FPageNumber + 1; }
    int ReportPageNumber() const { return FPageOpen ? FReportPage : FReportPage + 1; }

private:
    std::vector<TRpBand*> OfType(TRpBandType type) const;
    bool RunBeforePrint(TRpBand& band);
    void PrintBodyBand(TRpBand& band);
    void PrintRecord();
    void OpenPage();
    void PrintColumnHeaders();
    void ClosePage(bool last);
    // Places a header or footer band at the cursor without page-break checks.
    void PlaceFixedBand(TRpBand& band);

    TRpReport& FReport;
    TRpPrinter& FPrinter;
    TRpLayoutCheck FCheck;
    std::vector<TRpBand*> FPageHeaders, FColumnHeaders, FPageFooters;
    bool FPageOpen = false;
    TRpPage FPage;
    double FY = 0, FBodyBottom = 0, FLeft = 0, FWidth = 0;
    double FBodyTop = 0; // where the open page's body starts, below its headers
    bool FBodyHasContent = false;
    bool FPrintingTitle = false;
    int FPageNumber; // printed number of the open (or last closed) page
    int FReportPage = 0;
};
