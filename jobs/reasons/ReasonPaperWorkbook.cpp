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

// Columns 0-13 of one paper: the review group, title, name, size, unit, then quantity and
// prices and amounts as FormatAmountText shows their stored texts.
std::array<std::string, 14> PaperCells(const TSQLiteTable& t) {
    return {"제 " + t.FieldByName("qx_EstimateGJ") + " 공종",
            t.FieldByName("BR_Title"),
            t.FieldByName("BD_Name"),
            t.FieldByName("BD_Size"),
            t.FieldByName("BD_Unit"),
            FormatAmountText(t.FieldByName("BD_Qty")),
            FormatAmountText(t.FieldByName("BD_MPrice")),
            FormatAmountText(t.FieldByName("BD_MCost")),
            FormatAmountText(t.FieldByName("BD_LPrice")),
            FormatAmountText(t.FieldByName("BD_LCost")),
            FormatAmountText(t.FieldByName("BD_EPrice")),
            FormatAmountText(t.FieldByName("BD_ECost")),
            FormatAmountText(t.FieldByName("BD_TPrice")),
            FormatAmountText(t.FieldByName("BD_TCost"))};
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
                    for (const char* amount : {"BDG_MCost", "BDG_LCost", "BDG_ECost", "BDG_TCost"})
                        danga.WriteString(c++, dangaRow, FormatAmountText(lines.FieldByName(amount)),
                                          DataFormat);
                }
            }
            book.Write();
            book.Clear();
        } catch (const std::exception& e) {
            error = std::string("저장도중 오류가 발생하였습니다.") + e.what();
            return;
        }
        Ui.WarningBox(path + " 파일을 생성하였습니다.", "알림");
    };
    road.ShowFailure = [this](const std::string& error) { Ui.ErrorBox(error, ApplicationTitle()); };
    bills::RunBillExport(*this, road);
}
