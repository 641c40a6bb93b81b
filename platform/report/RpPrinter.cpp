/*
 * Holds the generated document and the print settings, and tells each registered listener of every
 * page added, every clearing, every status change and its own destruction. Print turns the
 * settings into a page sequence and sends it as one request to the device, which is the front
 * end's unless one was set.
 */
#include "platform/report/RpPrinter.h"

#include "platform/report/RpFrontEnd.h"

#include <algorithm>

TRpPrinter::~TRpPrinter() {
    // Listeners are called over a copy of the list, so one that removes itself from inside a call
    // does not invalidate the loop.
    const auto listeners = FListeners;
    for (TRpPageListener* listener : listeners)
        listener->PrinterGone(*this);
}

void TRpPrinter::Clear() {
    FDocument.Clear();
    FStatus = TRpPrinterStatus::Ready;
    const auto listeners = FListeners;
    for (TRpPageListener* listener : listeners)
        listener->DocumentCleared(*this);
}

void TRpPrinter::SetStatus(TRpPrinterStatus status) {
    if (status == FStatus) return;
    FStatus = status;
    const auto listeners = FListeners;
    for (TRpPageListener* listener : listeners)
        listener->StatusChanged(*this);
}

void TRpPrinter::AddPage(TRpPage page) {
    FDocument.AddPage(std::move(page));
    // The new page's number is the page count after the append, counted from 1.
    const int number = FDocument.PageCount();
    const auto listeners = FListeners;
    for (TRpPageListener* listener : listeners)
        listener->PageAdded(*this, number);
}

void TRpPrinter::AddListener(TRpPageListener* listener) {
    // Registering the same listener twice has no effect.
    if (std::find(FListeners.begin(), FListeners.end(), listener) == FListeners.end())
        FListeners.push_back(listener);
}

void TRpPrinter::RemoveListener(TRpPageListener* listener) {
    std::erase(FListeners, listener);
}

void TRpPrinter::ApplySettings(const TRpPrinterSettings& s) {
    Copies = s.Copies;
    FirstPage = s.FirstPage;
    LastPage = s.LastPage;
    PrinterIndex = s.PrinterIndex;
}

TRpPrintDevice& TRpPrinter::Device() const {
    return FDevice ? *FDevice : RpFrontEnd().PrintDevice();
}

int TRpPrinter::AcceptedCopies(int copies) const {
    return Device().AcceptedCopies(PrinterIndex, copies);
}

std::vector<int> TRpPrinter::PageSequence(bool deviceMakesCopies) const {
    // For example, with 5 pages, FirstPage 0 and LastPage 0 give pages 1 to 5, LastPage 9 is
    // clamped to 5, and Copies 2 without device copies gives 1 to 5 followed by 1 to 5 again.
    const int first = FirstPage <= 0 ? 1 : FirstPage;
    const int last = LastPage <= 0 ? PageCount() : std::min(LastPage, PageCount());
    std::vector<int> pages;
    if (first > last) return pages;
    const int copies = deviceMakesCopies ? 1 : std::max(1, Copies);
    for (int copy = 0; copy < copies; ++copy)
        for (int page = first; page <= last; ++page)
            pages.push_back(page);
    return pages;
}

int TRpPrinter::Print() {
    TRpPrintDevice& device = Device();
    const int copies = std::max(1, Copies);
    // The device makes the copies only when it accepts at least the number asked for. In that case
    // each page is listed once and Copies carries the count; otherwise the copies are sent as
    // repeated pages with Copies 1.
    const bool deviceMakesCopies = copies > 1 && device.AcceptedCopies(PrinterIndex, copies) >= copies;
    TRpPrintRequest request;
    request.Document = &FDocument;
    request.Pages = PageSequence(deviceMakesCopies);
    request.Copies = deviceMakesCopies ? copies : 1;
    request.RequestedCopies = copies;
    if (!request.Pages.empty()) {
        request.FirstPage = request.Pages.front();
        // The maximum is taken because the sequence can repeat, so its last element is not always
        // its highest page.
        request.LastPage = *std::max_element(request.Pages.begin(), request.Pages.end());
    }
    request.PrinterIndex = PrinterIndex;
    request.ReportClass = FReportClassName;
    // Nothing is sent when the range is empty, for example FirstPage 4 in a 3-page document.
    if (request.Pages.empty()) return 0;
    device.Print(request);
    return static_cast<int>(request.Pages.size());
}
