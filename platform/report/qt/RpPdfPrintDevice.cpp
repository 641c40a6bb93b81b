/*
 * Prints by writing each request's pages to a PDF at the path that FPathFor chooses, then passes
 * that path to the optional FPrinted callback.
 */
#include "platform/report/qt/RpPdfPrintDevice.h"

#include "platform/report/qt/RpQtRender.h"

TRpPdfPrintDevice::TRpPdfPrintDevice(std::vector<std::string> printerNames, TPathFor pathFor,
                                     TPrinted printed)
    : FNames(std::move(printerNames)), FPathFor(std::move(pathFor)), FPrinted(std::move(printed)) {}

void TRpPdfPrintDevice::Print(const TRpPrintRequest& request) {
    const std::string path = FPathFor(request);
    if (RpWritePdf(*request.Document, request.Pages, path, request.ReportClass) && FPrinted)
        FPrinted(request, path);
}
