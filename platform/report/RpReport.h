// TRpReport: a band report. A report form derives from it, builds its bands and controls in
// its constructor (positions in the form's unit, fonts by Windows name) and fills them from
// its handlers while the pack generates the document:
//
//   report BeforePrint; title; then while OnNeedData reports more data: each detail band and,
//   after it, each sub-detail in form order (with its own need-data, and its footer); then
//   the group footers not tied to a sub-detail and the summary. Each page opens with the page
//   header and the column header and closes with the page footer, whose handler runs when
//   the page closes. Band kinds, heights, frames and controls may change until they print.
//
// Preview hands the prepared printer object to OnPreview (which opens the program's preview
// window), generates, then lets the front end run the preview until it is closed. Print
// generates and prints without a preview. An exception from a handler ends the generation and
// travels on to the caller.
#pragma once

#include "platform/report/RpBand.h"
#include "platform/report/RpMeasurer.h"
#include "platform/report/RpPrinter.h"
#include "platform/report/RpTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TRpGenerator;

class TRpReport {
public:
    explicit TRpReport(std::string reportClassName);
    virtual ~TRpReport();
    TRpReport(const TRpReport&) = delete;
    TRpReport& operator=(const TRpReport&) = delete;

    // The class of the report form (or of the plain form holding it); names batch output.
    const std::string& ReportClassName() const { return FReportClassName; }
    void SetReportClassName(std::string name);

    // Page: A4 in the given orientation, margins in millimetres, one geometry unit.
    TRpOrientation Orientation = TRpOrientation::Portrait;
    TRpMargins Margins;
    TRpUnits Units = TRpUnits::Millimetres();
    TRpFont Font; // the font new controls start with
    bool PrintPageHeaderOnFirstPage = true;
    bool PrintPageFooterOnLastPage = true;

    double PageWidthPt() const;
    double PageHeightPt() const;
    // Width between the left and right margins, in the form's unit.
    double PrintableWidth() const;

    TRpBand& AddBand(std::string name, TRpBandType type, double height);
    const std::vector<TRpBand*>& Bands() const { return FBandOrder; }
    TRpBand* FindBand(std::string_view name) const;

    std::function<void(TRpReport& sender, bool& moreData)> OnNeedData;
    std::function<void(TRpReport& sender, bool& printReport)> BeforePrint;
    std::function<void(TRpReport& sender)> AfterPrint;
    std::function<void(TRpPrinter& sender)> OnPreview;

    // During generation: the number printed on the page being generated (counting on across
    // the members of a composite), and the page of this report alone (1 on its first page).
    int PageNumber() const;
    int ReportPageNumber() const;
    bool Generating() const { return FGenerator != nullptr; }
    // From a handler: the band about to print (or the next one) starts a new page.
    void NewPage();

    TRpPrinter& Printer() { return FPrinter; }
    const TRpPrinter& Printer() const { return FPrinter; }
    TRpPrinterSettings PrinterSettings;

    // Generates the document into the report's printer object.
    void Generate();
    void Preview();
    void Print();

    // Measuring services for handlers; widths and heights in the form's unit.
    void SetMeasurer(std::shared_ptr<const TRpTextMeasurer> measurer) { FMeasurer = std::move(measurer); }
    const TRpTextMeasurer& Measurer() const;
    std::vector<std::string> BreakLines(std::string_view text, double width, const TRpFont& font) const;
    double TextWidth(std::string_view text, const TRpFont& font) const;
    // One line's height (ascent and descent), and the height of so many lines set as the pack
    // sets them (a line's height, and the pitch between baselines for each further line).
    double LineHeight(const TRpFont& font) const;
    double LinesHeight(std::size_t lines, const TRpFont& font) const;
    // The font size at which a one-line text fits a width (the font's own where it fits).
    double FittingSize(std::string_view text, const TRpFont& font, double width) const;

private:
    friend class TRpCompositeReport;
    // Appends this report's pages to a printer; pages are numbered on from `firstPageNumber`.
    void GenerateInto(TRpPrinter& printer, int firstPageNumber);

    std::string FReportClassName;
    std::vector<std::unique_ptr<TRpBand>> FBands;
    std::vector<TRpBand*> FBandOrder;
    TRpPrinter FPrinter;
    mutable std::shared_ptr<const TRpTextMeasurer> FMeasurer;
    TRpGenerator* FGenerator = nullptr;
    bool FPendingNewPage = false;
    friend class TRpGenerator;
};
