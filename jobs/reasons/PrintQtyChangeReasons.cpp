// Jobs 27, 45, 46, 124 and 147: the quantity-change reason paper, each on its variant of the
// change query and its form. No empty check: a bid without changes previews the heads alone.
#include "app/MorvaneRun.h"
#include "jobs/reasons/QtyChangeReasonSql.h"
#include "jobs/reasons/ReasonChangeReports.h"

namespace {

template <class TForm> void PreviewReasonPaper(Tfrm_Excel& form, int job) {
    TSQLiteTable rows = morvane::reasons::QtyChangeReasonRows(*form.dm_main.BidDb, job);
    TForm report(form, rows);
    report.Preview();
}

// Jobs 27 and 124 leave the review-group column out for the ordering organisations that judge
// by way 5 or later.
bool WithoutGroupColumn(const TGlobal& global, std::initializer_list<const char*> organisations) {
    if (global.JudgeWay < 5) return false;
    for (const char* id : organisations)
        if (global.OrderOrgId == id) return true;
    return false;
}

} // namespace

void Tfrm_Excel::PrintQtyChangeReasons() {
    if (WithoutGroupColumn(Global, {"101"}))
        PreviewReasonPaper<Trp_ReasonChangeVLN6>(*this, 27);
    else
        PreviewReasonPaper<Trp_ReasonChange>(*this, 27);
}

void Tfrm_Excel::PrintQtyChangeReasonsByQty() {
    PreviewReasonPaper<Trp_ReasonChange>(*this, 45);
}

void Tfrm_Excel::PrintQtyChangeReasonsNoGroupColumn() {
    PreviewReasonPaper<Trp_ReasonChangetbCom>(*this, 46);
}

void Tfrm_Excel::PrintQtyChangeReasonsNoExclusionMark() {
    if (WithoutGroupColumn(Global, {"101", "108"}))
        PreviewReasonPaper<Trp_ReasonChangeVLN6>(*this, 124);
    else
        PreviewReasonPaper<Trp_ReasonChange>(*this, 124);
}

void Tfrm_Excel::PrintRevisableQtyChangeReasons() {
    PreviewReasonPaper<Trp_ReasonChangetbCom>(*this, 147);
}
