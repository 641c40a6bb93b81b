// Job operations of this family that are not built yet. Each reports so and ends the run with
// status 1. Building an operation: delete its line here and define it in a file of its own.
#include "app/MorvaneRun.h"

void Tfrm_Excel::PrintSubcontractCostCalc() {
    NotBuilt("PrintSubcontractCostCalc");
}
void Tfrm_Excel::PrintSubcontractCostCalcWithSurvey() {
    NotBuilt("PrintSubcontractCostCalcWithSurvey");
}
void Tfrm_Excel::ExportSubcontractCostCalc() {
    NotBuilt("ExportSubcontractCostCalc");
}
void Tfrm_Excel::ImportSubcontractCostCalc() {
    NotBuilt("ImportSubcontractCostCalc");
}
void Tfrm_Excel::ExportSubcontractCostCalcSubOnly() {
    NotBuilt("ExportSubcontractCostCalcSubOnly");
}
void Tfrm_Excel::PrintRevisableSubcontractCostCalc() {
    NotBuilt("PrintRevisableSubcontractCostCalc");
}
