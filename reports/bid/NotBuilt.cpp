// Job operations of this family that are not built yet. Each reports so and ends the run with
// status 1. Building an operation: delete its line here and define it in a file of its own.
#include "app/MorvaneRun.h"

void Tfrm_Excel::PrintGrandSummaryEd10() {
    NotBuilt("PrintGrandSummaryEd10");
}
void Tfrm_Excel::PrintGrandSummaryEd11() {
    NotBuilt("PrintGrandSummaryEd11");
}
void Tfrm_Excel::PrintGrandSummaryEd13() {
    NotBuilt("PrintGrandSummaryEd13");
}
void Tfrm_Excel::PrintGrandSummary() {
    NotBuilt("PrintGrandSummary");
}
void Tfrm_Excel::PrintWorkTypeSummaryEd10() {
    NotBuilt("PrintWorkTypeSummaryEd10");
}
void Tfrm_Excel::PrintWorkTypeSummaryEd11() {
    NotBuilt("PrintWorkTypeSummaryEd11");
}
void Tfrm_Excel::PrintWorkTypeSummaryEd13() {
    NotBuilt("PrintWorkTypeSummaryEd13");
}
void Tfrm_Excel::PrintWorkTypeSummary() {
    NotBuilt("PrintWorkTypeSummary");
}
void Tfrm_Excel::PrintWorkTypeSummaryRevisable() {
    NotBuilt("PrintWorkTypeSummaryRevisable");
}
void Tfrm_Excel::PrintGrandSummaryRevisable() {
    NotBuilt("PrintGrandSummaryRevisable");
}
