// Job operations of this family that are not built yet. Each reports so and ends the run with
// status 1. Building an operation: delete its line here and define it in a file of its own.
#include "app/MorvaneRun.h"

void Tfrm_Excel::PrintChangedBidDetailStatement() {
    NotBuilt("PrintChangedBidDetailStatement");
}
void Tfrm_Excel::PrintRevisableBidDetailStatement() {
    NotBuilt("PrintRevisableBidDetailStatement");
}
