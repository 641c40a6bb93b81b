// Jobs 97, 112 and 119: the subcontract detail of a part, on the grid export road. Job 97 writes
// the part's subcontract rows in the layout of its edition; jobs 112 and 119 every bill row of
// the part. A job outside its editions and judge ways leaves its grid empty, which the writer
// refuses with the grid text (no file); job 97 in editions 1, 4, 5 and 6 says to ask the
// administrator once it has found rows.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/subcontract/SubcontractDetail.h"

using namespace morvane::bills;
using namespace morvane::subcontract;

bool Tdm_main::GetPartName(const std::string& BP_Cd, std::string& partName) {
    BidDb->AddParamText(":BP_CD", BP_Cd);
    const TSQLiteTable part = BidDb->GetTable("SELECT BP_PartCd, BP_Name FROM Bid_Part WHERE BP_Cd = :BP_CD");
    if (part.Eof()) return false;
    partName = part.FieldByName("BP_Name");
    return true;
}

namespace {

using TSheetWriter = void (Tfrm_Excel::*)(const TColumnGrid&, Tfrm_Progress*, std::string&);

// The road of the three jobs: the prefix, the texts and the job's sheet writer.
TBillExportJob SubcontractRoad(Tfrm_Excel& form, TSaveDialog& dialog, const std::string& progressPrefix,
                               TSheetWriter writer) {
    TBillExportJob road;
    road.Dialog = &dialog;
    road.FilePrefix = SubcontractPrefix;
    road.DocumentName = SubcontractDocument;
    road.ProgressCaption = progressPrefix + "내역 데이타 엑셀 내보내기.";
    road.ProgressMessage = progressPrefix + "내역 데이타를 정리중입니다.";
    road.Writer = [&form, writer](const TColumnGrid& grid, Tfrm_Progress* progress, std::string& error) {
        (form.*writer)(grid, progress, error);
    };
    return road;
}

// Writes the grid into the form's workbook with a sheet layout; an edition without a layout
// fills no grid, and its empty grid is refused.
void WriteSubcontractDetailSheet(Tfrm_Excel& form, const std::optional<TBillSheetLayout>& sheet,
                                 const TColumnGrid& grid, Tfrm_Progress* progress, std::string& error) {
    if (!sheet) {
        error = SubcontractGridError;
        return;
    }
    const TBillMarks noMarks;
    WriteBillSheet(*form.xls_ZezaVev, grid, progress, error, sheet, noMarks, WritePlainBillRows,
                   SubcontractGridError);
}

TBillRows NoRows() {
    return {};
}

void ExportPartDetail(Tfrm_Excel& form, TSaveDialog& dialog, TDetailForm detail, TSheetWriter writer,
                      bool served) {
    TBillExportJob road = SubcontractRoad(form, dialog, "하도급", writer);
    road.NoDataText = "데이타가 없습니다.";
    if (served) {
        road.Grid = &PartDetailGridLayout(detail);
        road.Query = [&form, detail] {
            return RunBillQuery(*form.dm_main.BidDb, PartDetailSql(detail), form.sParam2,
                                form.Global.PriceBasisLabel);
        };
    } else {
        // No statement runs: the empty grid goes to the writer, which refuses it.
        road.Query = NoRows;
        road.EmptyBillToWriter = true;
    }
    RunBillExport(form, road);
}

} // namespace

void Tfrm_Excel::WriteSubcontractDetailByEditionSheet(const TColumnGrid& grid, Tfrm_Progress* progress,
                                                      std::string& errorText) {
    WriteSubcontractDetailSheet(*this, ByEditionSheetLayout(Global.EditionNo), grid, progress, errorText);
}

void Tfrm_Excel::WriteSubcontractDetailLMESheet(const TColumnGrid& grid, Tfrm_Progress* progress,
                                                std::string& errorText) {
    WriteSubcontractDetailSheet(*this, PartDetailSheetLayout(TDetailForm::LME, Global.PriceBasisFlag), grid,
                                progress, errorText);
}

void Tfrm_Excel::WriteSubcontractDetailUnifiedSheet(const TColumnGrid& grid, Tfrm_Progress* progress,
                                                    std::string& errorText) {
    WriteSubcontractDetailSheet(*this, PartDetailSheetLayout(TDetailForm::Unified, Global.PriceBasisFlag),
                                grid, progress, errorText);
}

void Tfrm_Excel::ExportSubcontractDetailByEdition() {
    const int ed = Global.EditionNo;
    const bool asksAdministrator = ed == 1 || ed == 4 || ed == 5 || ed == 6;
    TBillExportJob road =
        SubcontractRoad(*this, sdlg_Bid_Bu, "", &Tfrm_Excel::WriteSubcontractDetailByEditionSheet);
    road.NoDataText = "엑셀 내보내기 할 데이타가 없습니다.";
    road.FindPartName = [this](std::string& name) { return dm_main.GetPartName(sParam2, name); };
    road.Query = [this] { return RunBillQuery(*dm_main.BidDb, SubcontractRowsSql(), sParam2, std::string()); };
    road.AfterDataCheck = [asksAdministrator] { return std::string(asksAdministrator ? "관리자에게 문의" : ""); };
    // The rows are read first whatever the edition; only the served layouts fill the grid.
    const std::optional<TBillGridLayout> grid = ByEditionGridLayout(ed);
    if (grid && ServesSubcontractDetail(Global.JudgeWay)) road.Grid = &*grid;
    RunBillExport(*this, road);
}

void Tfrm_Excel::ExportSubcontractDetailLME() {
    const int jw = Global.JudgeWay;
    const bool served = Global.EditionNo == 1 && (jw == 5 || jw == 6 || jw == 7 || jw == 8 || jw == 11 || jw == 13);
    ExportPartDetail(*this, sdlg_hadodata, TDetailForm::LME, &Tfrm_Excel::WriteSubcontractDetailLMESheet,
                     served);
}

void Tfrm_Excel::ExportSubcontractDetailUnified() {
    const int ed = Global.EditionNo;
    const bool served = (ed == 2 || ed == 3 || ed == 7) && ServesSubcontractDetail(Global.JudgeWay);
    ExportPartDetail(*this, sdlg_Bid, TDetailForm::Unified, &Tfrm_Excel::WriteSubcontractDetailUnifiedSheet,
                     served);
}
