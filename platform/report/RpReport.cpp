/*
 * Runs a band report. It owns the bands, the printer object and the measurer, converts
 * measurements between the form's unit and points, and drives generation through a TRpGenerator
 * that exists only for the length of GenerateInto. Generate and Preview clear the printer and
 * apply the saved settings before generating; Preview also lets OnPreview open its window first
 * and hands control to the front end afterwards.
 */
#include "platform/report/RpReport.h"

#include "platform/report/RpFrontEnd.h"
#include "platform/report/RpGenerator.h"
#include "platform/report/RpTextLayout.h"

namespace {
constexpr double kA4ShortPt = 210.0 * 72.0 / 25.4;
constexpr double kA4LongPt = 297.0 * 72.0 / 25.4;
} // namespace

TRpReport::TRpReport(std::string reportClassName) : FReportClassName(std::move(reportClassName)) {
    // The printer points back to the report and carries its class name; SetReportClassName keeps
    // the two in step.
    FPrinter.SetMaster(this);
    FPrinter.SetReportClassName(FReportClassName);
}

TRpReport::~TRpReport() = default;

void TRpReport::SetReportClassName(std::string name) {
    FReportClassName = std::move(name);
    FPrinter.SetReportClassName(FReportClassName);
}

double TRpReport::PageWidthPt() const {
    return Orientation == TRpOrientation::Portrait ? kA4ShortPt : kA4LongPt;
}

double TRpReport::PageHeightPt() const {
    return Orientation == TRpOrientation::Portrait ? kA4LongPt : kA4ShortPt;
}

double TRpReport::PrintableWidth() const {
    // The margins, in millimetres, are converted to points and taken off the page width, and the
    // result is converted to the form's unit. For example, portrait A4 with 20 mm on each side
    // gives 595.3 − 2 × 56.7 ≈ 481.9 pt, which is about 170 mm.
    return Units.FromPoints(PageWidthPt() - RpMmToPoints(Margins.Left) - RpMmToPoints(Margins.Right));
}

TRpBand& TRpReport::AddBand(std::string name, TRpBandType type, double height) {
    FBands.push_back(std::make_unique<TRpBand>(*this, std::move(name), type, height));
    // FBands owns the bands and FBandOrder lists them in the order they were added, so FindBand
    // returns the first band with a given name.
    FBandOrder.push_back(FBands.back().get());
    return *FBands.back();
}

TRpBand* TRpReport::FindBand(std::string_view name) const {
    for (TRpBand* band : FBandOrder)
        if (band->Name == name) return band;
    return nullptr;
}

int TRpReport::PageNumber() const {
    // Both page numbers are 0 outside generation.
    return FGenerator ? FGenerator->PageNumber() : 0;
}
int TRpReport::ReportPageNumber() const {
    return FGenerator ? FGenerator->ReportPageNumber() : 0;
}

void TRpReport::NewPage() {
    // This only records the request; nothing is moved here.
    FPendingNewPage = true;
}

const TRpTextMeasurer& TRpReport::Measurer() const {
    // The default measurer is fetched on first use and kept, which can throw std::logic_error when
    // none is installed; SetMeasurer replaces it.
    if (!FMeasurer) FMeasurer = RpDefaultMeasurer();
    return *FMeasurer;
}

std::vector<std::string> TRpReport::BreakLines(std::string_view text, double width,
                                               const TRpFont& font) const {
    // The width is converted from the form's unit to points before breaking.
    return RpBreakText(Measurer(), font, text, Units.ToPoints(width), true);
}

double TRpReport::TextWidth(std::string_view text, const TRpFont& font) const {
    return Units.FromPoints(RpTextWidth(Measurer(), font, text));
}

double TRpReport::LineHeight(const TRpFont& font) const {
    return Units.FromPoints(RpLineMetrics(Measurer(), font).Height());
}

double TRpReport::LinesHeight(std::size_t lines, const TRpFont& font) const {
    return Units.FromPoints(RpLineSet(Measurer(), font).Extent(lines));
}

double TRpReport::FittingSize(std::string_view text, const TRpFont& font, double width) const {
    return RpFittingSize(Measurer(), font, text, Units.ToPoints(width));
}

void TRpReport::GenerateInto(TRpPrinter& printer, int firstPageNumber) {
    printer.SetStatus(TRpPrinterStatus::Busy);
    TRpGenerator generator(*this, printer, firstPageNumber);
    // FGenerator points at an object on the stack, so it is reset on both the normal and the
    // exceptional way out; Generating() and the page numbers read it.
    FGenerator = &generator;
    try {
        generator.Run();
    } catch (...) {
        FGenerator = nullptr;
        // The status is set to Failed before the exception travels on, so listeners hear of the
        // failure.
        printer.SetStatus(TRpPrinterStatus::Failed);
        throw;
    }
    FGenerator = nullptr;
}

void TRpReport::Generate() {
    FPrinter.Clear();
    FPrinter.ApplySettings(PrinterSettings);
    GenerateInto(FPrinter, 1);
    // Finished is set only after a successful generation; after an exception the status stays
    // Failed.
    FPrinter.SetStatus(TRpPrinterStatus::Finished);
}

void TRpReport::Preview() {
    TRpFrontEnd& frontEnd = RpFrontEnd();
    frontEnd.ProcessMessages();
    FPrinter.Clear();
    FPrinter.ApplySettings(PrinterSettings);
    // Records whether a handler opened a window, so that a failed generation aborts that preview
    // and RunPreview is told whether a window is already shown.
    const bool handlerShown = static_cast<bool>(OnPreview);
    if (handlerShown) OnPreview(FPrinter);
    try {
        GenerateInto(FPrinter, 1);
    } catch (...) {
        if (handlerShown) frontEnd.AbortPreview(*this);
        throw;
    }
    FPrinter.SetStatus(TRpPrinterStatus::Finished);
    frontEnd.RunPreview(*this, handlerShown);
}

void TRpReport::Print() {
    // Generation clears the printer and applies PrinterSettings, and the page count that Print
    // returns is discarded.
    Generate();
    FPrinter.Print();
}
