// Job operations of this family that are not built yet. Each reports so and ends the run with
// status 1. Building an operation: delete its line here and define it in a file of its own.
#include "app/MorvaneRun.h"

void Tfrm_Excel::ExportBidBillWorkbookGroupPermit() {
    NotBuilt("ExportBidBillWorkbookGroupPermit");
}
void Tfrm_Excel::ExportCodedBidBillWorkbook() {
    NotBuilt("ExportCodedBidBillWorkbook");
}
void Tfrm_Excel::ImportCodedBidBillWorkbook() {
    NotBuilt("ImportCodedBidBillWorkbook");
}
void Tfrm_Excel::ExportCodedBidBillWorkbookEd6() {
    NotBuilt("ExportCodedBidBillWorkbookEd6");
}
void Tfrm_Excel::ExportCodedBidBillWorkbookEd4() {
    NotBuilt("ExportCodedBidBillWorkbookEd4");
}
