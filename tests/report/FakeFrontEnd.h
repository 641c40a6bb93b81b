// A front end and print device that record what the report pack asks of them.
#pragma once

#include "platform/report/RpComposite.h"
#include "platform/report/RpFrontEnd.h"
#include "platform/report/RpReport.h"

#include <functional>
#include <string>
#include <vector>

class TFakePrintDevice : public TRpPrintDevice {
public:
    int CopiesMade = 1; // what the printer accepts at most
    std::vector<TRpPrintRequest> Requests;

    std::vector<std::string> PrinterNames() const override { return {"Office", "Archive"}; }
    int DefaultPrinterIndex() const override { return 0; }
    int AcceptedCopies(int, int copies) const override { return std::min(copies, CopiesMade); }
    void Print(const TRpPrintRequest& request) override { Requests.push_back(request); }
};

class TFakeFrontEnd : public TRpFrontEnd {
public:
    TFakePrintDevice Device;
    std::vector<std::string> Calls;
    // What the "user" does while the preview is open.
    std::function<void(TRpPrinter&)> WhilePreviewOpen;

    TFakeFrontEnd() : FPrevious(RpSetFrontEnd(this)) {}
    ~TFakeFrontEnd() override { RpSetFrontEnd(FPrevious); }

    void ProcessMessages() override { Calls.push_back("messages"); }
    void RunPreview(TRpReport& report, bool handlerShown) override {
        Calls.push_back(std::string("preview ") + report.ReportClassName() +
                        (handlerShown ? " handler" : " standard") + " " +
                        std::to_string(report.Printer().PageCount()));
        if (WhilePreviewOpen) WhilePreviewOpen(report.Printer());
    }
    void AbortPreview(TRpReport& report) noexcept override {
        Calls.push_back("abort " + report.ReportClassName());
    }
    void RunCompositePreview(TRpCompositeReport& composite) override {
        Calls.push_back("composite " + composite.ReportClassName() + " " +
                        std::to_string(composite.Printer().PageCount()));
        if (WhilePreviewOpen) WhilePreviewOpen(composite.Printer());
    }
    TRpPrintDevice& PrintDevice() override { return Device; }

private:
    TRpFrontEnd* FPrevious;
};
