// Job operations of this family that are not built yet. Each reports so and ends the run with
// status 1. Building an operation: delete its line here and define it in a file of its own.
#include "app/MorvaneRun.h"

void Tfrm_Excel::PrintReasonDocuments() {
    NotBuilt("PrintReasonDocuments");
}
void Tfrm_Excel::PrintReasonPapersWithRatios() {
    NotBuilt("PrintReasonPapersWithRatios");
}
void Tfrm_Excel::PrintProofDocuments() {
    NotBuilt("PrintProofDocuments");
}
void Tfrm_Excel::PrintProofInfoList() {
    NotBuilt("PrintProofInfoList");
}
void Tfrm_Excel::PrintChangedBidDetailStatement() {
    NotBuilt("PrintChangedBidDetailStatement");
}
void Tfrm_Excel::ExportRevisableBillWorkbook() {
    NotBuilt("ExportRevisableBillWorkbook");
}
void Tfrm_Excel::ImportRevisableBillWorkbook() {
    NotBuilt("ImportRevisableBillWorkbook");
}
void Tfrm_Excel::PrintRevisableBidDetailStatement() {
    NotBuilt("PrintRevisableBidDetailStatement");
}
void Tfrm_Excel::ExportPermitQtyItemTypesWorkbook() {
    NotBuilt("ExportPermitQtyItemTypesWorkbook");
}
