/*
 * Builds one document from several reports. Generate empties the shared printer object and the
 * member list, lets OnAddReports refill the list, and has each member generate into that printer.
 * Preview and Print both generate first.
 */
#include "platform/report/RpComposite.h"

#include "platform/report/RpFrontEnd.h"
#include "platform/report/RpReport.h"

TRpCompositeReport::TRpCompositeReport(std::string reportClassName)
    : FReportClassName(std::move(reportClassName)) {
    FPrinter.SetReportClassName(FReportClassName);
}

void TRpCompositeReport::Generate() {
    FPrinter.Clear();
    FPrinter.Copies = Copies;
    Reports.clear();
    if (OnAddReports) OnAddReports(*this);
    FPrinter.SetStatus(TRpPrinterStatus::Busy);
    for (TRpReport* report : Reports)
        report->GenerateInto(FPrinter, FPrinter.PageCount() + 1);
    FPrinter.SetStatus(TRpPrinterStatus::Finished);
}

void TRpCompositeReport::Preview() {
    TRpFrontEnd& frontEnd = RpFrontEnd();
    frontEnd.ProcessMessages();
    Generate();
    frontEnd.RunCompositePreview(*this);
}

void TRpCompositeReport::Print() {
    Generate();
    FPrinter.Print();
}
