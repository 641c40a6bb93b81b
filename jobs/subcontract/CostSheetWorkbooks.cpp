// Jobs 134 and 138 (grid export road) and 135 (grid import road): see CostSheetWorkbooks.h.
//
// What job 135 stores, line by line (a line the workbook was refused for stores nothing at all):
//  - "직접재료비", "직접노무비", "산출경비": the survey amount into the industry's surveyed direct
//    material, labour or expense cost, then their sum into the surveyed total;
//  - the other direct lines (editions 13, 14, 16) by their kind (1 material, 2 labour, 3 expense);
//    "직접재료비+기계경비" holds material and expense together, so it stores into material and
//    clears expense, and the next export shows what was typed;
//  - a cost line: the three amounts into its BID_COSTACOUNT row; a line that merges the level-1
//    cost items of one name (position 4) stores into the row it names and 0 into the others of
//    that name, so that the stored rows add up to what the workbook shows;
//  - subtotal and total lines, and edition 10's lines of bill kinds 8 to 10: nothing.
// Only existing rows change: an industry without its BID_INDUSTRYINVERST row keeps none.
#include "jobs/subcontract/CostSheetWorkbooks.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillImportRoad.h"
#include "jobs/bills/BillPalette.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/bills/NumberBound.h"
#include "platform/NumberText.h"

#include <array>
#include <cmath>
#include <map>

using namespace morvane::bills;
using namespace morvane::subcontract;
namespace xls = morvane::xls;

namespace morvane::subcontract {

namespace {

const char* const kResultColumns[] = {"BC_TARGETID", "BD_DETAILCD", "BC_POS",    "BC_TITLEGAE",
                                      "BC_TITLEILBAL", "BC_CLASS",  "BC_KIND",   "BC_RATIO",
                                      "BC_DRATE",      "BC_SUNGONSA", "BC_BIMOK", "BC_ITEMNAME"};

// Columns 0-11, the same in every grid of the three jobs.
std::vector<TBillGridColumn> LineColumns() {
    std::vector<TBillGridColumn> columns;
    for (int c = 0; c < 12; ++c) {
        const bool trimmed = c >= 2 && c <= 4;
        columns.push_back({c, kResultColumns[c], trimmed ? TGridFill::Trimmed : TGridFill::Field, kResultColumns[c]});
    }
    return columns;
}

TBillGridLayout AmountsGrid(const char* name, int colCount, std::initializer_list<const char*> amounts) {
    TBillGridLayout layout{name, colCount, LineColumns()};
    int c = 12;
    for (const char* a : amounts)
        layout.Columns.push_back({c++, a, TGridFill::Field, a});
    return layout;
}

using F = TBillCellFormatSpec;
constexpr const char* kNumberMask = "#,###;-#,###;\"\";@";
constexpr std::array<F, 3> kAmountPalette{{
    {.Bold = true, .Fill = xls::xcGrey25, .Horiz = xls::chaCenter, .Vert = xls::cvaCenter, .Mask = BillTextMask},
    {.Vert = xls::cvaCenter, .Mask = BillTextMask},
    {.Vert = xls::cvaCenter, .Mask = kNumberMask},
}};

} // namespace

const TBillGridLayout& CostSheetExportGrid(bool subcontractOnly) {
    static const TBillGridLayout full = AmountsGrid("cost sheet", 15, {"BC_SURCOST", "BC_TCOST", "BC_SUBTCOST"});
    static const TBillGridLayout subOnly = AmountsGrid("cost sheet, subcontract", 13, {"BC_SUBTCOST"});
    return subcontractOnly ? subOnly : full;
}

TBillGridLayout CostSheetStoredTable(const std::string& industryCd) {
    TBillGridLayout layout = AmountsGrid("cost sheet, stored", 16, {"BC_SURCOST", "BC_TCOST", "BC_SUBTCOST"});
    layout.Columns.push_back({15, "하도급계약코드", TGridFill::Fixed, industryCd});
    return layout;
}

TCostSheetFormats CostSheetLineFormats(const std::string& code, const std::string& lineClass,
                                       const std::string& kind, int buyTax) {
    if (code == "s") return {6, 6, 6};
    if (code == "0") {
        // The direct lines take the surveyed cost; edition 10's lines of bill kinds 8 to 10 have
        // nowhere to be stored, so they are no input cells.
        return lineClass == "0" ? TCostSheetFormats{9, 6, 6} : TCostSheetFormats{6, 6, 6};
    }
    if (buyTax == 1 || (kind != "H" && kind != "J")) return {9, 9, 9};
    return {9, 6, 6};
}

void AddAmountCellFormats(xls::TXLSBook& book) {
    AddCellFormatTable(book, kAmountPalette);
}

} // namespace morvane::subcontract

namespace {

const char* const kGridError = "하도급계약내역서를 나타내는 그리드에 문제가 있습니다.";

TBillSheetLayout AmountsSheet(bool subcontractOnly) {
    TBillSheetLayout layout;
    layout.Name = subcontractOnly ? "cost sheet, subcontract" : "cost sheet";
    layout.HeadHeight = 600;
    layout.GridError = kGridError;
    if (subcontractOnly) {
        // One range for columns 1 to 3: ranges that overlap are refused or repaired by spreadsheet
        // programs, and each column keeps its width this way.
        layout.OwnPalette = AddAmountCellFormats;
        layout.Widths = {{0, 0, 512}, {1, 3, 7936}};
    } else {
        layout.Widths = {{0, 0, 7936}, {1, 1, 3840}, {2, 2, 3840}, {3, 3, 3840}};
        layout.Columns = {{0, "구분"}, {1, "조사금액"}, {2, "입찰금액"}, {3, "하도급금액"}};
    }
    return layout;
}

std::string Trimmed(const TColumnGrid& grid, int col, int row) {
    return TrimBillText(grid.Cell(col, row));
}

TBillExportJob CostSheetRoad(Tfrm_Excel& form, bool subcontractOnly) {
    TBillExportJob road;
    road.Dialog = &form.sdlg_hadodata;
    road.FilePrefix = CostSheetPrefix;
    road.DocumentName = CostSheetDocument;
    road.PartName = [&form] { return form.sParam4; };
    road.NoDataText = "데이타가 없습니다.";
    road.ProgressCaption = "하도급계약공사비산출서 데이타 엑셀 내보내기.";
    road.ProgressMessage = "하도급계약공사비산출서 데이타를 정리중입니다.";
    road.ShowFailure = [&form](const std::string& error) {
        form.Ui.MessageDlg("하도급계약공사비산출서  Data를 Excel로 내보내기 작업이 실패하였습니다.\r" + error);
    };
    road.Grid = &CostSheetExportGrid(subcontractOnly);
    road.Query = [&form] {
        return RowsInQueryOrder(form.dm_main.GetSubcontractCostCalcWithSurvey(
            form.sParam2, form.sParam3, form.Global.EditionNo, form.Global.JudgeWayType));
    };
    road.Writer = [&form, subcontractOnly](const TColumnGrid& grid, Tfrm_Progress* progress, std::string& error) {
        if (subcontractOnly)
            form.WriteSubcontractCostCalcSubOnlySheet(grid, progress, error);
        else
            form.WriteSubcontractCostCalcSheet(grid, progress, error);
    };
    return road;
}

// The three names the surveyed direct costs are stored under, with their columns.
struct TSurveyedCost {
    const char* Name;
    const char* Column;
};
constexpr TSurveyedCost kSurveyed[] = {
    {"직접재료비", "BD_INVMCOST"}, {"직접노무비", "BD_INVLCOST"}, {"산출경비", "BD_INVECOST"}};

// A line's amount as the sheet writes it; one that is not finite stops the job, naming the line
// (its label in column 11) and what the amount is.
double CostSheetNumber(const TColumnGrid& g, int col, int row, const char* what) {
    return ExportedNumber(g.Cell(col, row), g.Cell(11, row), what);
}

const char* const kAmountLabels[] = {"번째 줄의 조사금액(", "번째 줄의 입찰금액(", "번째 줄의 하도급금액("};

} // namespace

void Tfrm_Excel::WriteSubcontractCostCalcSheet(const TColumnGrid& grid, Tfrm_Progress* progress,
                                               std::string& errorText) {
    const int buyTax = Global.BuyTax;
    WriteBillSheet(*xls_ZezaVev, grid, progress, errorText, AmountsSheet(false), TBillMarks{},
                   [buyTax](TBillSheetWriter& w) {
                       const TColumnGrid& g = w.Grid();
                       xls::TSheet& sheet = w.Sheet();
                       for (int r = 1; r < g.RowCount(); ++r) {
                           const TCostSheetFormats f = CostSheetLineFormats(Trimmed(g, 1, r), Trimmed(g, 5, r),
                                                                            Trimmed(g, 6, r), buyTax);
                           sheet.WriteString(0, r, g.Cell(11, r), 3);
                           const int formats[] = {f.Survey, f.Bid, f.Subcontract};
                           const char* whats[] = {"조사금액", "입찰금액", "하도급금액"};
                           for (int c = 0; c < 3; ++c)
                               sheet.WriteNumber(c + 1, r, CostSheetNumber(g, 12 + c, r, whats[c]),
                                                 formats[c]);
                           w.Step();
                       }
                   },
                   kGridError);
}

void Tfrm_Excel::WriteSubcontractCostCalcSubOnlySheet(const TColumnGrid& grid, Tfrm_Progress* progress,
                                                      std::string& errorText) {
    WriteBillSheet(*xls_ZezaVev, grid, progress, errorText, AmountsSheet(true), TBillMarks{},
                   [](TBillSheetWriter& w) {
                       xls::TSheet& sheet = w.Sheet();
                       sheet.DefaultRowHeight = 512;
                       sheet.WriteString(0, 0, std::string(), 0);
                       sheet.WriteString(1, 0, "구분", 1);
                       sheet.WriteString(2, 0, "하도급금액", 1);
                       const TColumnGrid& g = w.Grid();
                       for (int r = 1; r < g.RowCount(); ++r) {
                           sheet.WriteString(1, r, g.Cell(11, r), 2);
                           sheet.WriteNumber(2, r, CostSheetNumber(g, 12, r, "하도급금액"), 3);
                           w.Step();
                       }
                   },
                   kGridError);
}

void Tfrm_Excel::ExportSubcontractCostCalc() {
    RunBillExport(*this, CostSheetRoad(*this, false));
}

void Tfrm_Excel::ExportSubcontractCostCalcSubOnly() {
    RunBillExport(*this, CostSheetRoad(*this, true));
}

void Tfrm_Excel::ValidateSubcontractCostCalcSheet(TColumnGrid& grid, Tfrm_Progress& progress,
                                                  std::string& errorText) {
    const xls::TSheet& sheet = xls_ZezaVev->Sheets().Items(0);
    std::map<std::string, long double> directSums; // by industry code
    TBillValidation validation{
        .DeclaredWidth = 16,
        .Before = nullptr,
        .Row =
            [&](int r) {
                const std::string n = std::to_string(r + 1);
                const std::string code = Trimmed(grid, 1, r);
                // Text where an amount belongs: every amount of a cost line, the survey amount of
                // a direct line (what would otherwise be stored as 0).
                if (code != "s") {
                    const int last = code == "0" ? 1 : 3;
                    for (int c = 1; c <= last; ++c) {
                        std::string e = CheckPriceCell(sheet, c, r, kAmountLabels[c - 1]);
                        if (e.empty()) e = CheckCellBound(sheet, c, r, kAmountLabels[c - 1]);
                        if (!e.empty()) return e;
                    }
                }
                long double amount[3];
                for (int c = 0; c < 3; ++c) {
                    const double v = sheet.ReadFloat(c + 1, r);
                    // A cell the text check does not cover is never stored; no number, no amount.
                    amount[c] = std::isfinite(v) ? TruncTo(0, v) : 0;
                }
                const std::string name = sheet.ReadWideString(0, r);
                if (name != grid.Cell(11, r))
                    return n + " 번째 줄의 구분명(" + name + ", " + grid.Cell(11, r) + ")가 원래 입찰 Data와 다릅니다.";
                for (long double a : amount)
                    if (a < 0)
                        return n + " 번째 줄의 금액(" + FloatToStr(a) + ")는 음(-)의 금액이  허용이 되지 않습니다.";
                if (code == "0") {
                    // The industry's direct costs are summed into BD_INVESTCOST by the database.
                    long double& sum = directSums[grid.Cell(15, r)];
                    sum += amount[0];
                    std::string e = CheckCellBound(sheet, 1, r, kAmountLabels[0], {sum});
                    if (!e.empty()) return e;
                }
                for (int c = 0; c < 3; ++c)
                    grid.SetCell(12 + c, r, FloatToStr(amount[c]));
                return std::string();
            },
        .TableError = "공사비산출서를 나타내는 그리드에 문제가 있습니다.",
        .CheckError = "공사비산출서를 데이타베이스로 저장중 문제가 발생하였습니다.(E-SL02)\r오류내용 : ",
    };
    RunBillValidation(grid, progress, errorText, ResultCode, validation);
}

void Tfrm_Excel::SaveSubcontractCostCalcRow(int row, const TColumnGrid& grid, const std::string& lineName) {
    long double amount[3];
    for (int c = 0; c < 3; ++c) {
        amount[c] = TruncTo(0, StrToFloatDef0(grid.Cell(12 + c, row)));
        if (amount[c] < 0) return;
    }
    TSQLiteDatabase& db = *dm_main.BidDb;
    const std::string& industry = grid.Cell(15, row);
    const std::string code = Trimmed(grid, 1, row);
    if (code == "s") return;

    if (code == "0") {
        // A direct line: the surveyed cost by name, else (editions 13, 14, 16) by its kind.
        const char* column = nullptr;
        for (const TSurveyedCost& s : kSurveyed)
            if (lineName == s.Name) column = s.Column;
        const std::string kind = Trimmed(grid, 6, row);
        if (!column && Trimmed(grid, 5, row) == "0" && !kind.empty()) {
            if (kind == "1") column = "BD_INVMCOST";
            if (kind == "2") column = "BD_INVLCOST";
            if (kind == "3") column = "BD_INVECOST";
        }
        if (!column) return; // edition 10's lines of bill kinds 8 to 10
        const std::string parameter = std::string(":p_") + column;
        db.AddParamFloat(parameter, static_cast<double>(amount[0]));
        db.AddParamText(":p_BD_INDUSTRYCODE", industry);
        std::string set = std::string(column) + " = " + parameter;
        if (lineName == "직접재료비+기계경비") set += ", BD_INVECOST = 0";
        db.ExecSQL("UPDATE BID_INDUSTRYINVERST SET " + set + " WHERE BD_INDUSTRYCODE = :p_BD_INDUSTRYCODE");
        db.AddParamText(":p_BD_INDUSTRYCODE", industry);
        db.ExecSQL("UPDATE BID_INDUSTRYINVERST SET BD_INVESTCOST = IFNULL(BD_INVMCOST, 0) + IFNULL(BD_INVLCOST, 0) + "
                   "IFNULL(BD_INVECOST, 0) WHERE BD_INDUSTRYCODE = :p_BD_INDUSTRYCODE");
        return;
    }

    db.AddParamFloat(":p_BC_SURCOST", static_cast<double>(amount[0]));
    db.AddParamFloat(":p_BC_TCOST", static_cast<double>(amount[1]));
    db.AddParamFloat(":p_BC_SUBTCOST", static_cast<double>(amount[2]));
    db.AddParamText(":p_BD_INDUSTRYCODE", industry);
    db.AddParamText(":p_BD_DETAILCD", code);
    db.ExecSQL("UPDATE BID_COSTACOUNT SET BC_SURCOST = :p_BC_SURCOST, BC_TCOST = :p_BC_TCOST, BC_SUBTCOST = "
               ":p_BC_SUBTCOST WHERE BD_INDUSTRYCODE = :p_BD_INDUSTRYCODE AND BD_DETAILCD = :p_BD_DETAILCD");
    if (Trimmed(grid, 2, row) == "4" && Trimmed(grid, 5, row) == "4") {
        // The line stands for every level-1 cost item of its name after the direct-cost block.
        db.AddParamText(":p_BD_INDUSTRYCODE", industry);
        db.AddParamText(":p_BD_DETAILCD", code);
        db.AddParamText(":p_BD_NAME", lineName);
        db.ExecSQL("UPDATE BID_COSTACOUNT SET BC_SURCOST = 0, BC_TCOST = 0, BC_SUBTCOST = 0 WHERE BD_INDUSTRYCODE = "
                   ":p_BD_INDUSTRYCODE AND BD_DETAILCD <> :p_BD_DETAILCD AND BD_DETAILCD IN (SELECT BD_DetailCd FROM "
                   "Bid_Detail WHERE BD_Level = 1 AND BD_SundryPos = '4' AND BD_Name = :p_BD_NAME)");
    }
}

void Tfrm_Excel::ImportSubcontractCostCalc() {
    const TBillGridLayout table = CostSheetStoredTable(sParam3);
    TBillImportJob road;
    road.Dialog = &Odlgsuncontmsg;
    road.FileName = CostSheetPrefix;
    road.Filter = "하도급계약공사비산출서 Excel 파일|하도급계약공사비산출서_*.xls";
    road.Validator = [this](TColumnGrid& grid, Tfrm_Progress& progress, std::string& error) {
        ValidateSubcontractCostCalcSheet(grid, progress, error);
    };
    TOwnStoredRows own;
    own.Table = &table;
    own.Caption = "하도급계약공사비산출서 데이타 엑셀 불러오기.";
    own.Message = "하도급계약공사비산출서 데이타를 정리중입니다.";
    own.Reading = "하도급계약공사비산출서 데이타 파일을 읽고 있습니다.";
    own.Writing = "하도급계약공사비산출서 데이타를 정리중입니다.";
    own.RowText = "하도급계약공사비산출서 데이타를 읽어들이고 있습니다.";
    own.OwnQuery = [this](TSQLiteDatabase&) {
        return dm_main.GetSubcontractCostCalcWithSurvey(sParam2, sParam3, Global.EditionNo, Global.JudgeWayType);
    };
    own.RowCondition = [](const TColumnGrid& grid, int r) { return Trimmed(grid, 1, r) != "s"; };
    own.RowWriter = [this](TSQLiteDatabase&, const TColumnGrid& grid, int r) {
        SaveSubcontractCostCalcRow(r, grid, grid.Cell(11, r));
    };
    road.Own = std::move(own);
    RunBillImport(*this, road);
}
