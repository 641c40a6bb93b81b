// Job 23: every reason paper of the bid with its item's amounts and its first three reasons in
// the sheet "Reason", and every unit-price breakdown line of those papers in the sheet "Danga",
// of one workbook. The road proposes "사유서.xls" without a prefix check and asks before
// replacing a file; the workbook replaces it only once complete. A failed write shows the
// direct road's error box and no completion box. Status 0 on every path but a failing query.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/reasons/ReasonPaperSql.h"
#include "jobs/reasons/u_xls_EstimateGJ.h"
#include "platform/ProgramFolders.h"

#include <array>

using namespace morvane;

namespace {

constexpr int HeadFormat = 1, DataFormat = 5;
constexpr int HeadRow = 1; // row 0 stays empty

// Columns 0-13 of both sheets, then the paper's reasons ("Reason") or the line ("Danga").
constexpr std::array<const char*, 14> PaperHeads = {
    "공  종", "절감사유",   "세부 공종명", "규 격",    "단 위", "수 량",    "재료비단가",
    "재료비", "노무비단가", "노무비",      "경비단가", "경비",  "합계단가", "합계"};
constexpr std::array<const char*, 3> ReasonHeads = {"절감(초과)사유", "설계내용", "변경내용"};
constexpr std::array<const char*, 5> DangaHeads = {"산  출  내  용", "재료비", "노무비", "경비", "합계"};

void WriteHeads(xls::TSheet& sheet, const auto& more) {
    int c = 0;
    for (const char* head : PaperHeads)
        sheet.WriteString(c++, HeadRow, head, HeadFormat);
    for (const char* head : more)
        sheet.WriteString(c++, HeadRow, head, HeadFormat);
}

// An amount as the workbook writes its stored text (FormatAmountText); one that is not finite
// stops the job, naming the line and the column.
std::string AmountCell(const TSQLiteTable& t, const std::string& line, const char* column, const char* what) {
    return ExportedAmountText(t.FieldByName(column), line, what);
}

// Columns 0-13 of one paper: the review group, title, name, size, unit, then quantity and
// prices and amounts as FormatAmountText shows their stored texts.
std::array<std::string, 14> PaperCells(const TSQLiteTable& t) {
    const std::string name = t.FieldByName("BD_Name");
    return {"제 " + t.FieldByName("qx_EstimateGJ") + " 공종",
            t.FieldByName("BR_Title"),
            name,
            t.FieldByName("BD_Size"),
            t.FieldByName("BD_Unit"),
            AmountCell(t, name, "BD_Qty", "수량"),
            AmountCell(t, name, "BD_MPrice", "재료비 단가"),
            AmountCell(t, name, "BD_MCost", "재료비 금액"),
            AmountCell(t, name, "BD_LPrice", "노무비 단가"),
            AmountCell(t, name, "BD_LCost", "노무비 금액"),
            AmountCell(t, name, "BD_EPrice", "경비 단가"),
            AmountCell(t, name, "BD_ECost", "경비 금액"),
            AmountCell(t, name, "BD_TPrice", "합계 단가"),
            AmountCell(t, name, "BD_TCost", "합계 금액")};
}

} // namespace

void Tfrm_Excel::ExportReasonPapersWithBreakdowns() {
    bills::TBillExportJob road;
    road.Dialog = &sdlg_Bid;
    road.ClearDialogTexts = true;
    road.ForPart = false;
    road.NameCheck = bills::TBillNameCheck::None;
    road.ProposedName = "사유서.xls";
    road.WriteDirect = [this](std::string& error) {
        TSQLiteTable papers =
            dm_main.BidDb->GetTable(reasons::ReasonPaperSql() + reasons::ReasonPaperWorkbookOrder);
        xls::TXLSBook& book = *xls_ZezaVev;
        const std::string path = book.Filename;
        try {
            if (bills::HasOfficeLockFile(book.Filename))
                throw std::runtime_error("The file is open in another program");
            reasons::SetupEstimateGJFormats(book);
            reasons::SetupEstimateGJColumns(book);
            xls::TSheet& reason = book.Sheets()[0];
            reason.SetName("Reason");
            WriteHeads(reason, ReasonHeads);
            xls::TSheet& danga = book.Sheets().Add();
            danga.SetName("Danga");
            WriteHeads(danga, DangaHeads);
            int reasonRow = HeadRow + 1, dangaRow = HeadRow + 1;
            for (; !papers.Eof(); papers.Next(), ++reasonRow) {
                const std::array<std::string, 14> cells = PaperCells(papers);
                for (int c = 0; c < 14; ++c)
                    reason.WriteString(c, reasonRow, cells[static_cast<std::size_t>(c)], DataFormat);
                for (int k = 1; k <= 3; ++k)
                    reason.WriteString(13 + k, reasonRow, papers.FieldByName("BR_Reason" + std::to_string(k)),
                                       DataFormat);
                TSQLiteTable lines = dm_main.GetDangaRows(papers.FieldByName("BR_No"));
                for (; !lines.Eof(); lines.Next(), ++dangaRow) {
                    for (int c = 0; c < 14; ++c)
                        danga.WriteString(c, dangaRow, cells[static_cast<std::size_t>(c)], DataFormat);
                    danga.WriteString(14, dangaRow, lines.FieldByName("BDG_Detail"), DataFormat);
                    int c = 15;
                    const std::string detail = lines.FieldByName("BDG_Detail");
                    const std::pair<const char*, const char*> amounts[] = {{"BDG_MCost", "재료비"},
                                                                           {"BDG_LCost", "노무비"},
                                                                           {"BDG_ECost", "경비"},
                                                                           {"BDG_TCost", "합계"}};
                    for (const auto& [amount, what] : amounts)
                        danga.WriteString(c++, dangaRow, AmountCell(lines, detail, amount, what), DataFormat);
                }
            }
            book.Write();
            book.Clear();
        } catch (const EAmountRange&) {
            throw; // no workbook: the job stops in the top-level handler's warning
        } catch (const std::exception& e) {
            error = std::string("저장도중 오류가 발생하였습니다.") + e.what();
            return;
        }
        Ui.WarningBox(path + " 파일을 생성하였습니다.", "알림");
    };
    road.ShowFailure = [this](const std::string& error) { Ui.ErrorBox(error, ApplicationTitle()); };
    bills::RunBillExport(*this, road);
}
