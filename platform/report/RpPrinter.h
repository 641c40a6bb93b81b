// TRpPrinter: the printer object of a report: the generated document (page count, status),
// the print settings a dialog chooses (printer index, copies, first and last page) and Print.
// A preview control attaches to it and hears of every page as it is generated.
#pragma once

#include "platform/report/RpDocument.h"

#include <string>
#include <vector>

class TRpReport;
class TRpPrinter;
class TRpPrintDevice;

enum class TRpPrinterStatus { Ready, Busy, Finished, Failed };

// What a report keeps between prints; the preview copies the printer object's choices into it.
struct TRpPrinterSettings {
    int Copies = 1;
    int FirstPage = 0;     // 0: from page 1
    int LastPage = 0;      // 0: to the last page
    int PrinterIndex = -1; // -1: the system's default printer
};

class TRpPageListener {
public:
    virtual void PageAdded(TRpPrinter& printer, int pageNumber) = 0;
    // The document was emptied for a new generation.
    virtual void DocumentCleared(TRpPrinter&) {}
    // The status changed (Busy while generating, Finished once the document is complete).
    virtual void StatusChanged(TRpPrinter&) {}
    // The printer is being destroyed; forget it.
    virtual void PrinterGone(TRpPrinter& printer) = 0;

protected:
    ~TRpPageListener() = default;
};

class TRpPrinter {
public:
    TRpPrinter() = default;
    ~TRpPrinter();
    TRpPrinter(const TRpPrinter&) = delete;
    TRpPrinter& operator=(const TRpPrinter&) = delete;

    // The report being printed (null for a composite), and the class name that names its
    // output ("Trpt_FirstPage"; the composite's host for a composite).
    TRpReport* Master() const { return FMaster; }
    void SetMaster(TRpReport* master) { FMaster = master; }
    const std::string& ReportClassName() const { return FReportClassName; }
    void SetReportClassName(std::string name) { FReportClassName = std::move(name); }

    const TRpDocument& Document() const { return FDocument; }
    TRpDocument& Document() { return FDocument; }
    int PageCount() const { return FDocument.PageCount(); }
    TRpPrinterStatus Status() const { return FStatus; }
    // Tells the listeners when the status changes.
    void SetStatus(TRpPrinterStatus status);

    // Empties the document for a new generation (status Ready).
    void Clear();
    // Appends a generated page and tells the listeners.
    void AddPage(TRpPage page);
    void AddListener(TRpPageListener* listener);
    void RemoveListener(TRpPageListener* listener);

    int Copies = 1;
    int FirstPage = 0;
    int LastPage = 0;
    int PrinterIndex = -1;
    TRpPrinterSettings Settings() const { return {Copies, FirstPage, LastPage, PrinterIndex}; }
    void ApplySettings(const TRpPrinterSettings& s);

    // The device that prints and lists printers; the front end's unless one is set here.
    void SetDevice(TRpPrintDevice* device) { FDevice = device; }
    TRpPrintDevice& Device() const;
    // The copies the selected printer accepts when asked for that many (the copies probe).
    int AcceptedCopies(int copies) const;

    // The pages to print in order: FirstPage to LastPage (0 meaning the first and the last
    // page), none when the first is above the last; repeated Copies times when the printer
    // cannot make the copies itself.
    std::vector<int> PageSequence(bool deviceMakesCopies) const;
    // Sends the pages to the device; returns how many pages went (0: nothing was printed).
    int Print();

private:
    TRpReport* FMaster = nullptr;
    std::string FReportClassName;
    TRpDocument FDocument;
    TRpPrinterStatus FStatus = TRpPrinterStatus::Ready;
    std::vector<TRpPageListener*> FListeners;
    TRpPrintDevice* FDevice = nullptr;
};
