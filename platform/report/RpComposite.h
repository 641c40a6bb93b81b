// TRpCompositeReport: several reports printed as one document. Its OnAddReports handler lists
// the member reports; Preview generates them one after another into one page sequence (each
// starting on a new page, page numbers counting on) and shows the front end's standard
// preview; Print prints it without a preview. The members are not owned.
#pragma once

#include "platform/report/RpPrinter.h"
#include "platform/report/RpTypes.h"

#include <functional>
#include <string>
#include <vector>

class TRpReport;

class TRpCompositeReport {
public:
    // The class that names the composite's output: the form that holds the composite.
    explicit TRpCompositeReport(std::string reportClassName);
    TRpCompositeReport(const TRpCompositeReport&) = delete;
    TRpCompositeReport& operator=(const TRpCompositeReport&) = delete;

    const std::string& ReportClassName() const { return FReportClassName; }

    TRpOrientation Orientation = TRpOrientation::Portrait;
    bool Duplex = false;
    int Copies = 1;

    std::vector<TRpReport*> Reports;
    std::function<void(TRpCompositeReport& sender)> OnAddReports;

    TRpPrinter& Printer() { return FPrinter; }
    // Clears the list, runs OnAddReports and generates the members into the printer object.
    void Generate();
    void Preview();
    void Print();

private:
    std::string FReportClassName;
    TRpPrinter FPrinter;
};
