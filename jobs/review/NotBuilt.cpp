// Job operations of this family that are not built yet. Each reports so and ends the run with
// status 1. Building an operation: delete its line here and define it in a file of its own.
#include "app/MorvaneRun.h"

void Tfrm_Excel::ExportQtyViolations() {
    NotBuilt("ExportQtyViolations");
}
void Tfrm_Excel::ExportNegotiationRates() {
    NotBuilt("ExportNegotiationRates");
}
void Tfrm_Excel::ExportReasonPaperList() {
    NotBuilt("ExportReasonPaperList");
}
void Tfrm_Excel::ExportAddedItems() {
    NotBuilt("ExportAddedItems");
}
void Tfrm_Excel::ExportQtyChangeReasonsWithReviewGroup() {
    NotBuilt("ExportQtyChangeReasonsWithReviewGroup");
}
