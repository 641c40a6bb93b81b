// Job operations of this family that are not built yet. Each reports so and ends the run with
// status 1. Building an operation: delete its line here and define it in a file of its own.
#include "app/MorvaneRun.h"

void Tfrm_Excel::PrintDesignChangeDetail() {
    NotBuilt("PrintDesignChangeDetail");
}
void Tfrm_Excel::PrintQtyChangeReasons() {
    NotBuilt("PrintQtyChangeReasons");
}
void Tfrm_Excel::PrintReasonPapersWithRatios() {
    NotBuilt("PrintReasonPapersWithRatios");
}
void Tfrm_Excel::PrintProofDocuments() {
    NotBuilt("PrintProofDocuments");
}
void Tfrm_Excel::PrintAddedItems() {
    NotBuilt("PrintAddedItems");
}
void Tfrm_Excel::PrintQtyChangeReasonsByQty() {
    NotBuilt("PrintQtyChangeReasonsByQty");
}
void Tfrm_Excel::PrintQtyChangeReasonsNoGroupColumn() {
    NotBuilt("PrintQtyChangeReasonsNoGroupColumn");
}
void Tfrm_Excel::PrintQtyIncreases() {
    NotBuilt("PrintQtyIncreases");
}
void Tfrm_Excel::PrintProofInfoList() {
    NotBuilt("PrintProofInfoList");
}
void Tfrm_Excel::PrintDesignChangeDetailByQty() {
    NotBuilt("PrintDesignChangeDetailByQty");
}
void Tfrm_Excel::PrintDesignChangeDetailWithExclusionMark() {
    NotBuilt("PrintDesignChangeDetailWithExclusionMark");
}
void Tfrm_Excel::PrintChangedBidDetailStatement() {
    NotBuilt("PrintChangedBidDetailStatement");
}
void Tfrm_Excel::PrintQtyChangeReasonsNoExclusionMark() {
    NotBuilt("PrintQtyChangeReasonsNoExclusionMark");
}
void Tfrm_Excel::PrintRevisableBidDetailStatement() {
    NotBuilt("PrintRevisableBidDetailStatement");
}
void Tfrm_Excel::PrintRevisableQtyChangeReasons() {
    NotBuilt("PrintRevisableQtyChangeReasons");
}
