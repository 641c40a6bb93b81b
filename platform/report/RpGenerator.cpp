/*
 * Lays a report's bands out into pages of a printer object. Run clears runtime controls, lets the
 * report's BeforePrint cancel, and classifies bands by type. It then prints titles, one record per
 * OnNeedData answer, then group footers and summaries. OpenPage places page and column headers and
 * reserves the footers' height. ClosePage places footers, passes the page to the layout check and
 * adds it to the printer. FPendingNewPage on the report carries break requests from handlers to
 * the next body band.
 */
#include "platform/report/RpGenerator.h"

#include "platform/report/RpBandLayout.h"
#include "platform/report/RpReport.h"

#include <algorithm>
#include <set>

TRpGenerator::TRpGenerator(TRpReport& report, TRpPrinter& printer, int firstPageNumber)
    : FReport(report), FPrinter(printer), FCheck(report.Units), FPageNumber(firstPageNumber - 1) {}

std::vector<TRpBand*> TRpGenerator::OfType(TRpBandType type) const {
    std::vector<TRpBand*> bands;
    for (TRpBand* band : FReport.Bands())
        if (band->BandType == type) bands.push_back(band);
    return bands;
}

void TRpGenerator::Run() {
    for (TRpBand* band : FReport.Bands())
        band->RemoveRuntimeControls();
    // Drops any break request left over from an earlier generation.
    FReport.FPendingNewPage = false;
    bool printReport = true;
    if (FReport.BeforePrint) FReport.BeforePrint(FReport, printReport);
    if (!printReport) return;

    // Kinds may have been switched by the report's BeforePrint: classify now.
    FPageHeaders = OfType(TRpBandType::PageHeader);
    FColumnHeaders = OfType(TRpBandType::ColumnHeader);
    FPageFooters = OfType(TRpBandType::PageFooter);
    FLeft = RpMmToPoints(FReport.Margins.Left);
    // The printable width between the side margins, in points.
    FWidth = FReport.PageWidthPt() - FLeft - RpMmToPoints(FReport.Margins.Right);

    // On the first page the title comes between the page header and the column header.
    FPrintingTitle = true;
    for (TRpBand* band : OfType(TRpBandType::Title))
        PrintBodyBand(*band);
    FPrintingTitle = false;
    // OpenPage skipped column headers while the title printed, so they go below the title now.
    if (FPageOpen) PrintColumnHeaders();
    // A report with column headers prints them (and its page header and footer) even
    // without any record.
    if (!FPageOpen && !FColumnHeaders.empty()) OpenPage();

    // Each OnNeedData call that sets more prints one record. Without a handler, a report with
    // detail bands prints a single record.
    if (FReport.OnNeedData) {
        for (;;) {
            bool more = false;
            FReport.OnNeedData(FReport, more);
            if (!more) break;
            PrintRecord();
        }
    } else if (!OfType(TRpBandType::Detail).empty()) {
        PrintRecord();
    }

    // A SubDetail's footer already printed after it in PrintRecord, so it is left out of the group
    // footers printed at the end.
    std::set<const TRpBand*> footersOfSubDetails;
    for (TRpBand* band : OfType(TRpBandType::SubDetail))
        if (band->Footer) footersOfSubDetails.insert(band->Footer);
    for (TRpBand* band : OfType(TRpBandType::GroupFooter))
        if (!footersOfSubDetails.count(band)) PrintBodyBand(*band);
    for (TRpBand* band : OfType(TRpBandType::Summary))
        PrintBodyBand(*band);
    // last is true so PrintPageFooterOnLastPage decides the final page's footers.
    if (FPageOpen) ClosePage(true);
    if (FReport.AfterPrint) FReport.AfterPrint(FReport);
}

void TRpGenerator::PrintRecord() {
    for (TRpBand* band : OfType(TRpBandType::Detail))
        PrintBodyBand(*band);
    for (TRpBand* sub : OfType(TRpBandType::SubDetail)) {
        if (sub->OnNeedData) {
            for (;;) {
                bool more = false;
                sub->OnNeedData(*sub, more);
                if (!more) break;
                PrintBodyBand(*sub);
            }
        } else {
            PrintBodyBand(*sub);
        }
        if (sub->Footer) PrintBodyBand(*sub->Footer);
    }
}

bool TRpGenerator::RunBeforePrint(TRpBand& band) {
    bool print = true;
    if (band.BeforePrint) band.BeforePrint(band, print);
    // A band cancelled by BeforePrint still gets AfterPrint with false.
    if (!print && band.AfterPrint) band.AfterPrint(band, false);
    return print;
}

void TRpGenerator::PrintBodyBand(TRpBand& band) {
    if (!RunBeforePrint(band)) return;
    // The request is consumed either way, but it breaks the page only when the open page already
    // has body content, so no empty page is produced.
    const bool breakHere = band.ForceNewPage || FReport.FPendingNewPage;
    FReport.FPendingNewPage = false;
    if (breakHere && FPageOpen && FBodyHasContent) ClosePage(false);
    // A band of zero or negative height places nothing but still runs AfterPrint.
    if (band.Height > 0) {
        TRpBandLayout layout(band, FReport.Measurer(), PageNumber(), FWidth, &FCheck);
        for (;;) {
            if (!FPageOpen) OpenPage();
            const double height = layout.EmitFragment(FPage, FPrinter.Document(), FLeft, FY, FBodyBottom - FY,
                                                      !FBodyHasContent, FBodyBottom - FBodyTop);
            // On a negative result FY stays put, the page is closed and the same layout retries on
            // a new page.
            if (height < 0) {
                ClosePage(false);
                continue;
            }
            FY += height;
            FBodyHasContent = true;
            if (layout.Finished()) break;
            // An unfinished layout has more to place, so the band continues on the next page.
            ClosePage(false);
        }
    }
    if (band.AfterPrint) band.AfterPrint(band, true);
}

void TRpGenerator::PlaceFixedBand(TRpBand& band) {
    if (band.Height <= 0) return;
    TRpBandLayout layout(band, FReport.Measurer(), FPageNumber, FWidth, &FCheck);
    // Fixed bands get unlimited height and are told they start the page. FY moves down by whatever
    // they use.
    FY += layout.EmitFragment(FPage, FPrinter.Document(), FLeft, FY, kRpUnlimited, true);
}

void TRpGenerator::OpenPage() {
    ++FPageNumber;
    ++FReportPage;
    FPage = TRpPage{FReport.PageWidthPt(), FReport.PageHeightPt(), {}};
    FPageOpen = true;
    FBodyHasContent = false;
    FY = RpMmToPoints(FReport.Margins.Top);
    double footer = 0;
    for (const TRpBand* band : FPageFooters)
        footer += std::max(0.0, FReport.Units.ToPoints(band->Height));
    FBodyBottom = FPage.Height - RpMmToPoints(FReport.Margins.Bottom) - footer;

    // Page header handlers may set the flag; the value from before them is kept.
    const bool pendingBreak = FReport.FPendingNewPage;
    // FReportPage counts only this report's pages, so the first-page rule holds even when
    // FPageNumber starts higher in a composite.
    if (FReportPage > 1 || FReport.PrintPageHeaderOnFirstPage)
        for (TRpBand* band : FPageHeaders)
            if (RunBeforePrint(*band)) {
                PlaceFixedBand(*band);
                if (band->AfterPrint) band->AfterPrint(*band, true);
            }
    if (!FPrintingTitle) PrintColumnHeaders();
    // The body starts below the headers; on the title's page the column headers come after the
    // title, and later pages have them above their body.
    FBodyTop = FY;
    if (FPrintingTitle)
        for (const TRpBand* band : FColumnHeaders)
            FBodyTop += std::max(0.0, FReport.Units.ToPoints(band->Height));
    // A break asked for by a header handler is not a break of the body.
    FReport.FPendingNewPage = pendingBreak;
}

void TRpGenerator::PrintColumnHeaders() {
    for (TRpBand* band : FColumnHeaders)
        if (RunBeforePrint(*band)) {
            PlaceFixedBand(*band);
            if (band->AfterPrint) band->AfterPrint(*band, true);
        }
}

void TRpGenerator::ClosePage(bool last) {
    // Footers print on every page but the last, where PrintPageFooterOnLastPage decides.
    if (!last || FReport.PrintPageFooterOnLastPage) {
        std::vector<TRpBand*> printing;
        double height = 0;
        for (TRpBand* band : FPageFooters)
            if (RunBeforePrint(*band)) {
                printing.push_back(band);
                height += std::max(0.0, FReport.Units.ToPoints(band->Height));
            }
        FY = FPage.Height - RpMmToPoints(FReport.Margins.Bottom) - height;
        for (TRpBand* band : printing) {
            PlaceFixedBand(*band);
            if (band->AfterPrint) band->AfterPrint(*band, true);
        }
    }
    FPageOpen = false;
    // The check receives the number this page will have in the printer object, which is
    // PageCount() + 1 before AddPage.
    FCheck.ClosePage(FPrinter.Document(), FPrinter.PageCount() + 1);
    FPrinter.AddPage(std::move(FPage));
    // Resets the moved-from page.
    FPage = TRpPage{};
}
