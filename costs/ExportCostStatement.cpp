// Edition 13's cost statement as a workbook (job 19 with "ExcelExport"): the calculator's grid
// on sheet 0, one sheet row per statement line, taking the bill export road for the file (no
// name check; the part named by its part kind, "총괄" for the whole bid).
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "app/u_frm_Progress.h"
#include "costs/u_frm_CostAccount_Est_Ver6.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillPalette.h"
#include "platform/ProgramFolders.h"
#include "platform/SQLiteTable.h"

#include <exception>

using namespace morvane::bills;
namespace xls = morvane::xls;

namespace {

// The part kind's name; empty when no part has that kind.
std::string PartKindName(Tfrm_Excel& form) {
    if (form.sParam3 == "Z") return "총괄";
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    db.AddParamText(":BP_PARTKIND", form.sParam3);
    const TSQLiteTable part =
        db.GetTable("SELECT BP_PartCd, BP_Name FROM Bid_Part WHERE BP_PARTKIND = :BP_PARTKIND LIMIT 1");
    return part.Eof() ? std::string() : part.FieldByName("BP_Name");
}

void AddColumnWidth(xls::TSheet& sheet, int col1, int col2, int width) {
    xls::TColumnFormat& f = sheet.ColumnFormats.Add();
    f.SetCol1(col1);
    f.SetCol2(col2);
    f.SetWidth(width);
}

void AddMerge(xls::TSheet& sheet, int row1, int row2) {
    xls::TMergedCell& m = sheet.MergedCells.Add();
    m.Col1 = 0, m.Col2 = 0, m.Row1 = row1, m.Row2 = row2;
}

void WriteCostStatement(Tfrm_Excel& form, const Tfrm_CostAccount_Est_Ver6& calc, std::string& error) {
    xls::TXLSBook& book = *form.xls_ZezaVev;
    try {
        xls::TSheet& sheet = book.Sheets()[0];
        sheet.DefaultRowHeight = 500;
        const TColumnGrid& grid = calc.cgrd_CostAccount_Tot;
        const int rows = grid.RowCount() - 1;
        if (rows <= 0) {
            form.Ui.InformationBox("엑셀 내보내기 할 데이터가 없습니다.", ApplicationTitle());
            return;
        }
        Tfrm_Progress progress(form.Ui);
        progress.SetCaption("원가계산서 데이터 엑셀 내보내기");
        progress.edt_Message.SetText("Excel포맷으로 변환하는 중.");
        progress.gg_Main.SetMaxValue(grid.RowCount() * 2);

        AddBillCellFormats(book);
        AddColumnWidth(sheet, 0, 0, 4608);
        AddColumnWidth(sheet, 1, 3, 12288);
        AddColumnWidth(sheet, 4, 5, 5120);
        const char* heads[] = {"구분", "비목",         "산출식(설계)", "입찰금액 심사기준 적용산식",
                               "금액", "비렌 설계금액"};
        for (int c = 0; c < 6; ++c)
            sheet.WriteString(c, 0, heads[c], 1);

        // The direct block runs from its first to its last position-2 line, the indirect block
        // over the position-3 class-3 lines; every other line merges its first two cells. A
        // block is merged only when it has lines and never over a line merged already, so no
        // two merged ranges overlap.
        int firstDirect = 0, lastDirect = 0, firstIndirect = 0, lastIndirect = 0;
        std::vector<bool> merged(static_cast<std::size_t>(rows) + 1, false);
        for (int r = 1; r <= rows; ++r) {
            const std::string pos = calc.GetCell("qx_Pos", r), name = calc.GetCell("qx_Name", r);
            if (pos == "2") {
                sheet.WriteString(0, r, "직접공사비", 3);
                if (firstDirect == 0) firstDirect = r;
                lastDirect = r;
            } else if (pos == "3" && calc.GetCell("qx_Class", r) == "3") {
                sheet.WriteString(0, r, "간접공사비", 3);
                if (firstIndirect == 0) firstIndirect = r;
                lastIndirect = r;
            } else {
                sheet.WriteString(0, r, name, 3);
                xls::TMergedCell& m = sheet.MergedCells.Add();
                m.Col1 = 0, m.Col2 = 1, m.Row1 = r, m.Row2 = r;
                merged[static_cast<std::size_t>(r)] = true;
            }
            sheet.WriteString(1, r, name, 3);
            sheet.WriteString(2, r, calc.GetCell("SE_ORIFORM", r), 3);
            sheet.WriteString(3, r, calc.GetCell("qx_TargetID2", r), 3);
            sheet.WriteNumber(4, r, ExportedNumber(calc.GetCell("qx_TCost", r), name, "금액"), 6);
            sheet.WriteNumber(5, r, ExportedNumber(calc.GetCell("SE_STCOST", r), name, "금액"), 6);
            progress.gg_Main.AddProgress(1);
        }
        auto mergeBlock = [&](int first, int last) {
            if (first == 0 || last <= first) return;
            for (int r = first; r <= last; ++r)
                if (merged[static_cast<std::size_t>(r)]) return;
            AddMerge(sheet, first, last);
        };
        mergeBlock(firstDirect, lastDirect);
        mergeBlock(firstIndirect, lastIndirect);

        book.Write();
        book.Clear();
    } catch (const EAmountRange&) {
        throw; // no workbook: the job stops in the top-level handler's warning
    } catch (const std::exception&) {
        error = " Excel 저장중 문제가 발생하였습니다.(E-SL02)";
    }
}

} // namespace

void Tfrm_Excel::ExportCostStatement(const Tfrm_CostAccount_Est_Ver6& calculator) {
    TBillExportJob road;
    road.Dialog = &sdlg_Bid_Bu;
    road.FilePrefix = "원가계산서_";
    road.DocumentName = "원가계산서";
    road.NameCheck = TBillNameCheck::None;
    road.PartName = [this] { return PartKindName(*this); };
    road.WriteDirect = [this, &calculator](std::string& error) {
        WriteCostStatement(*this, calculator, error);
    };
    RunBillExport(*this, road);
}
