/*
 * Keeps the preview's page, zoom and scroll state in step with the attached printer object. Each
 * change of page, zoom or viewport recomputes the scroll ranges from the page's size in pixels.
 * The printer's listener callbacks (page added, document cleared, status changed, printer gone)
 * update that state and raise OnChange or OnPageAvailable.
 */
#include "platform/report/RpPreview.h"

#include <algorithm>
#include <cmath>

namespace {
// A4 in points, about 595.3 by 841.9; used while no page is there to measure.
constexpr double kA4WidthPt = 210.0 * 72.0 / 25.4;
constexpr double kA4HeightPt = 297.0 * 72.0 / 25.4;
} // namespace

void TRpScrollBar::SetPosition(int position) {
    // A negative range is treated as 0, so the position always ends up between 0 and Range.
    Position = std::clamp(position, 0, std::max(0, Range));
}

TRpPreview::~TRpPreview() {
    if (FPrinter) FPrinter->RemoveListener(this);
}

void TRpPreview::SetRpPrinter(TRpPrinter* printer) {
    if (FPrinter == printer) return;
    if (FPrinter) FPrinter->RemoveListener(this);
    FPrinter = printer;
    if (FPrinter) FPrinter->AddListener(this);
    // A newly attached printer is shown from page 1, scrolled to the top left corner.
    FPage = 1;
    HorzScrollBar.Position = VertScrollBar.Position = 0;
    UpdateRanges();
    Changed();
}

void TRpPreview::SetPageNumber(int page) {
    // Without a printer PageCount is 0, so every page number is rejected.
    if (page < 1 || page > PageCount() || page == FPage) return;
    FPage = page;
    HorzScrollBar.Position = VertScrollBar.Position = 0;
    UpdateRanges();
    Changed();
}

void TRpPreview::SetZoom(int zoom) {
    if (zoom < kMinZoom || zoom > kMaxZoom || zoom == FZoom) return;
    FZoom = zoom;
    UpdateRanges();
    Changed();
}

void TRpPreview::ScrollTo(int horz, int vert) {
    const int oldHorz = HorzScrollBar.Position, oldVert = VertScrollBar.Position;
    HorzScrollBar.SetPosition(horz);
    VertScrollBar.SetPosition(vert);
    // OnChange is raised only when clamping left at least one bar moved.
    if (HorzScrollBar.Position != oldHorz || VertScrollBar.Position != oldVert) Changed();
}

void TRpPreview::SetViewportSize(int width, int height) {
    FViewWidth = std::max(0, width);
    FViewHeight = std::max(0, height);
    // Only the ranges change here; OnChange is not raised.
    UpdateRanges();
}

int TRpPreview::PagePixelWidth() const {
    // Falls back to A4 when there is no printer, or when the page is not generated yet (page 1 of
    // an empty document). For example, 595.3 pt × 96/72 at zoom 100 gives 794 pixels.
    const double pt = FPrinter && FPage <= PageCount() ? FPrinter->Document().Page(FPage).Width : kA4WidthPt;
    return static_cast<int>(std::lround(pt * 96.0 / 72.0 * FZoom / 100.0));
}

int TRpPreview::PagePixelHeight() const {
    const double pt =
        FPrinter && FPage <= PageCount() ? FPrinter->Document().Page(FPage).Height : kA4HeightPt;
    return static_cast<int>(std::lround(pt * 96.0 / 72.0 * FZoom / 100.0));
}

void TRpPreview::UpdateRanges() {
    HorzScrollBar.Range = std::max(0, PagePixelWidth() - FViewWidth);
    VertScrollBar.Range = std::max(0, PagePixelHeight() - FViewHeight);
    // Re-clamps the positions, because a smaller page or zoom can shrink a range below the current
    // position.
    HorzScrollBar.SetPosition(HorzScrollBar.Position);
    VertScrollBar.SetPosition(VertScrollBar.Position);
}

void TRpPreview::Changed() {
    if (OnChange) OnChange(*this);
}

void TRpPreview::PageAdded(TRpPrinter&, int pageNumber) {
    // The shown page's real size replaces the A4 fallback only when that page is the one just
    // added.
    if (pageNumber == FPage) UpdateRanges();
    if (OnPageAvailable) OnPageAvailable(*this, pageNumber);
}

void TRpPreview::StatusChanged(TRpPrinter& printer) {
    // A finished document raises the page-available event once more, with the final page count.
    if (printer.Status() == TRpPrinterStatus::Finished && OnPageAvailable)
        OnPageAvailable(*this, printer.PageCount());
}

void TRpPreview::DocumentCleared(TRpPrinter&) {
    FPage = 1;
    HorzScrollBar.Position = VertScrollBar.Position = 0;
    UpdateRanges();
    Changed();
}

void TRpPreview::PrinterGone(TRpPrinter& printer) {
    // Only the pointer is dropped; the printer is being destroyed and no longer needs the listener
    // removed.
    if (FPrinter == &printer) FPrinter = nullptr;
}
