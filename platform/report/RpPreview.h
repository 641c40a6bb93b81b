// TRpPreview: the logic of the preview control, without any window: the page shown (1 to the
// page count of the attached printer object; other numbers are ignored), the zoom in percent
// (2 to 2000; other values are ignored), the two scroll bars over the zoomed page, and the
// page-available event raised as each page is generated and once more when the document is
// finished (so that a status shown from it ends on "finished"). A window draws what it says.
#pragma once

#include "platform/report/RpPrinter.h"

#include <functional>

struct TRpScrollBar {
    int Position = 0;
    int Range = 0; // positions run from 0 to Range
    void SetPosition(int position);
};

class TRpPreview : private TRpPageListener {
public:
    TRpPreview() = default;
    ~TRpPreview();
    TRpPreview(const TRpPreview&) = delete;
    TRpPreview& operator=(const TRpPreview&) = delete;

    TRpPrinter* RpPrinter() const { return FPrinter; }
    void SetRpPrinter(TRpPrinter* printer);
    int PageCount() const { return FPrinter ? FPrinter->PageCount() : 0; }

    int PageNumber() const { return FPage; }
    // A page outside 1 to the page count is ignored; a change scrolls to the top left corner.
    void SetPageNumber(int page);
    int Zoom() const { return FZoom; }
    void SetZoom(int zoom);
    static constexpr int kMinZoom = 2;
    static constexpr int kMaxZoom = 2000;

    // Scroll bars: the view reports its client size in pixels (96 per inch).
    TRpScrollBar HorzScrollBar;
    TRpScrollBar VertScrollBar;
    // Moves both scroll bars (each kept within its range).
    void ScrollTo(int horz, int vert);
    void SetViewportSize(int width, int height);
    // Size in pixels of the current page at the current zoom.
    int PagePixelWidth() const;
    int PagePixelHeight() const;

    std::function<void(TRpPreview& sender, int pageNumber)> OnPageAvailable;
    // Anything shown changed (page, zoom, scroll position): the view repaints.
    std::function<void(TRpPreview& sender)> OnChange;

private:
    void PageAdded(TRpPrinter& printer, int pageNumber) override;
    void DocumentCleared(TRpPrinter& printer) override;
    void StatusChanged(TRpPrinter& printer) override;
    void PrinterGone(TRpPrinter& printer) override;
    void UpdateRanges();
    void Changed();

    TRpPrinter* FPrinter = nullptr;
    int FPage = 1;
    int FZoom = 100;
    int FViewWidth = 0, FViewHeight = 0;
};
