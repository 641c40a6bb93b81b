// Job operations of this family that are not built yet. Each reports so and ends the run with
// status 1. Building an operation: delete its line here and define it in a file of its own.
#include "app/MorvaneRun.h"

void Tfrm_Excel::ExportIndustrySubcontractBillEd1() {
    NotBuilt("ExportIndustrySubcontractBillEd1");
}
void Tfrm_Excel::ExportIndustrySubcontractBillEd2() {
    NotBuilt("ExportIndustrySubcontractBillEd2");
}
void Tfrm_Excel::ExportIndustrySubcontractBillOtherEd() {
    NotBuilt("ExportIndustrySubcontractBillOtherEd");
}
void Tfrm_Excel::ImportIndustrySubcontractBillEd1() {
    NotBuilt("ImportIndustrySubcontractBillEd1");
}
void Tfrm_Excel::ImportIndustrySubcontractBillEd2() {
    NotBuilt("ImportIndustrySubcontractBillEd2");
}
void Tfrm_Excel::ImportIndustrySubcontractBillOtherEd() {
    NotBuilt("ImportIndustrySubcontractBillOtherEd");
}
void Tfrm_Excel::ExportRevisableIndustrySubcontractBill() {
    NotBuilt("ExportRevisableIndustrySubcontractBill");
}
void Tfrm_Excel::ImportRevisableIndustrySubcontractBill() {
    NotBuilt("ImportRevisableIndustrySubcontractBill");
}
