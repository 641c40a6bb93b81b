// Job operations of this family that are not built yet. Each reports so and ends the run with
// status 1. Building an operation: delete its line here and define it in a file of its own.
#include "app/MorvaneRun.h"

void Tfrm_Excel::ExportReviewGroupAmounts() {
    NotBuilt("ExportReviewGroupAmounts");
}
void Tfrm_Excel::ExportMajorMaterials() {
    NotBuilt("ExportMajorMaterials");
}
void Tfrm_Excel::ExportPerformancePriceViolations() {
    NotBuilt("ExportPerformancePriceViolations");
}
void Tfrm_Excel::ExportPerformancePriceList() {
    NotBuilt("ExportPerformancePriceList");
}
void Tfrm_Excel::ExportUnitPriceViolations() {
    NotBuilt("ExportUnitPriceViolations");
}
void Tfrm_Excel::ExportReviewReasonItems() {
    NotBuilt("ExportReviewReasonItems");
}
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
void Tfrm_Excel::ExportReviewGroups() {
    NotBuilt("ExportReviewGroups");
}
void Tfrm_Excel::ExportSubcontractMajorMaterials() {
    NotBuilt("ExportSubcontractMajorMaterials");
}
void Tfrm_Excel::SaveReviewGroupsToFixedFolder() {
    NotBuilt("SaveReviewGroupsToFixedFolder");
}
void Tfrm_Excel::ExportMarketPriceViolations() {
    NotBuilt("ExportMarketPriceViolations");
}
void Tfrm_Excel::ExportMarketPriceList() {
    NotBuilt("ExportMarketPriceList");
}
void Tfrm_Excel::ExportBelowMarketPriceItems() {
    NotBuilt("ExportBelowMarketPriceItems");
}
