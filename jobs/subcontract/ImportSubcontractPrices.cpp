// Jobs 98 and 111: the subcontract prices of a filled-in workbook written into the part's stored
// subcontract rows (BID_SUBCONTRACT); no row is added or removed and no other table changes.
//
// Job 98 reads job 97's sheet of its edition (2, 3, 7) and keeps the price's decimals of the
// edition; in any other edition it takes nothing from the workbook and writes each row's stored
// price back with its amount recomputed from the current bid quantity. Job 111 reads a sheet with
// two head rows and the material, labour and expense prices beside their 40 % and 82 % floors;
// outside edition 1 it writes the stored prices back the same way.
//
// A stored quantity (or price) that is no number makes the row writer raise: nothing of the
// import stays.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillImportRoad.h"
#include "jobs/bills/BillPriceRules.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/NumberBound.h"
#include "jobs/subcontract/SubcontractDetail.h"
#include "platform/NumberText.h"

#include <stdexcept>

using namespace morvane::bills;
using namespace morvane::subcontract;

namespace {

// The validated prices of job 111 and the rowid of each stored row (FloorsStoredTable).
constexpr int FloorsPriceCol = 19;
constexpr int FloorsRowIdCol = 22;
constexpr int FloorsPartCol = 23;
constexpr int ByEditionRowIdCol = 11;

// A number the row writer multiplies: NULL or no number raises, naming the row.
long double StoredNumber(const std::string& text, const char* what, const std::string& partCd,
                         const std::string& detailCd) {
    try {
        return StrictNumber(text);
    } catch (const std::exception&) {
        throw std::runtime_error("공사코드 " + partCd + ", 코드번호 " + detailCd + "의 " + what + "(" + text +
                                 ")가 숫자가 아닙니다.");
    }
}

long long RowIdOf(const TColumnGrid& grid, int col, int row) {
    return std::stoll(grid.Cell(col, row));
}

// Job 98's rules for one edition: the price cell's column and the decimals kept.
void ValidateByEdition(Tfrm_Excel& form, TColumnGrid& grid, Tfrm_Progress& progress, std::string& errorText) {
    int priceCol = 0, decimals = 0;
    ByEditionPriceColumn(form.Global.EditionNo, priceCol, decimals);
    const morvane::xls::TSheet& sheet = form.xls_ZezaVev->Sheets().Items(0);
    TBillValidation validation{
        .DeclaredWidth = 11,
        .Before = nullptr,
        .Row =
            [&](int r) {
                std::string e = CheckPriceCell(sheet, priceCol, r, "번째 줄의 하도급단가(");
                if (!e.empty()) return e;
                const long double p = TruncTo(decimals, sheet.ReadFloat(priceCol, r));
                // The amount the row writer computes from the stored quantity.
                const long double amount = TruncTo(0, StrToFloatDef0(grid.Cell(4, r)) * p);
                e = CheckCellBound(sheet, priceCol, r, "번째 줄의 하도급단가(", {p});
                if (e.empty()) e = CheckAmountBound(r, "번째 줄의 하도급단가(", amount);
                if (!e.empty()) return e;
                if (p < 0)
                    return RowNo(r) + " 번째 줄의 하도급단가(" + FloatToStr(p) + ", " +
                           TrimBillText(grid.Cell(6, r)) + ")는 음(-)의 단가가 허용이 되지 않습니다.";
                e = CheckItemNumber(r, sheet.ReadString(1, r), grid.Cell(1, r));
                if (!e.empty()) return e;
                grid.SetCell(6, r, FloatToStr(p));
                return std::string();
            },
        .TableError = SubcontractGridError,
    };
    RunBillValidation(grid, progress, errorText, form.ResultCode, validation);
}

TBillImportJob PriceImportRoad(const TBillGridLayout& table, int fixedRows, std::string sql) {
    TBillImportJob road;
    road.FileName = SubcontractPrefix;
    road.Filter = "하도급내역 Excel 파일|하도급내역_*.xls";
    road.StoredRowsSql = std::move(sql);
    TOwnStoredRows own;
    own.Table = &table;
    own.FixedRows = fixedRows;
    own.Caption = "내역 데이타 엑셀 읽어오기.";
    own.Message = "내역 데이타를 정리중입니다.";
    own.Reading = "하도급내역 데이타 파일을 읽고 있습니다.";
    own.Writing = "하도급내역 데이타를 정리중입니다.";
    own.RowText = "하도급내역 데이타를 읽어들이고 있습니다.";
    road.Own = std::move(own);
    return road;
}

} // namespace

void Tfrm_Excel::ValidateSubcontractDetailEd2Sheet(TColumnGrid& grid, Tfrm_Progress& progress,
                                                   std::string& errorText) {
    ValidateByEdition(*this, grid, progress, errorText);
}
void Tfrm_Excel::ValidateSubcontractDetailEd3Sheet(TColumnGrid& grid, Tfrm_Progress& progress,
                                                   std::string& errorText) {
    ValidateByEdition(*this, grid, progress, errorText);
}
void Tfrm_Excel::ValidateSubcontractDetailEd7Sheet(TColumnGrid& grid, Tfrm_Progress& progress,
                                                   std::string& errorText) {
    ValidateByEdition(*this, grid, progress, errorText);
}

void Tfrm_Excel::UpdateSubcontractDetailRow(int row, const TColumnGrid& grid) {
    const std::string& partCd = grid.Cell(9, row);
    const std::string& detailCd = grid.Cell(10, row);
    const long double q = StoredNumber(grid.Cell(4, row), "수량", partCd, detailCd);
    const long double p = StoredNumber(grid.Cell(6, row), "하도급단가", partCd, detailCd);
    TSQLiteDatabase& db = *dm_main.BidDb;
    db.AddParamText(":p_Price", grid.Cell(6, row));
    db.AddParamText(":p_Cost", FloatToStr(TruncTo(0, q * p)));
    db.AddParamInt(":p_RowId", RowIdOf(grid, ByEditionRowIdCol, row));
    db.AddParamText(":p_BP_Cd", partCd);
    db.AddParamText(":p_BD_DetailCd", detailCd);
    db.ExecSQL("UPDATE BID_SUBCONTRACT SET BD_SUBTPRICE = :p_Price, BD_SUBTCOST = :p_Cost "
               "WHERE rowid = :p_RowId AND BP_CD = :p_BP_Cd AND BD_DETAILCD = :p_BD_DetailCd");
}

void Tfrm_Excel::ImportSubcontractDetailByEdition() {
    TBillImportJob road = PriceImportRoad(ByEditionStoredTable(), 1, ByEditionStoredRowsSql());
    road.Dialog = &odlg_BidSub;
    int priceCol = 0, decimals = 0;
    if (ByEditionPriceColumn(Global.EditionNo, priceCol, decimals))
        road.Validator = [this](TColumnGrid& grid, Tfrm_Progress& progress, std::string& error) {
            switch (Global.EditionNo) {
            case 2:
                ValidateSubcontractDetailEd2Sheet(grid, progress, error);
                break;
            case 3:
                ValidateSubcontractDetailEd3Sheet(grid, progress, error);
                break;
            default:
                ValidateSubcontractDetailEd7Sheet(grid, progress, error);
                break;
            }
        };
    road.Own->RowWriter = [this](TSQLiteDatabase&, const TColumnGrid& grid, int row) {
        UpdateSubcontractDetailRow(row, grid);
    };
    RunBillImport(*this, road);
}

// ---- job 111 ----

void Tfrm_Excel::ValidateSubcontractDetailFloorsSheet(TColumnGrid& grid, Tfrm_Progress& progress,
                                                      std::string& errorText) {
    const morvane::xls::TSheet& sheet = xls_ZezaVev->Sheets().Items(0);
    static const char* const Labels[3] = {"번째 줄의 하도급재료비단가(", "번째 줄의 하도급노무비단가(",
                                          "번째 줄의 하도급경비단가("};
    TBillValidation validation{
        .DeclaredWidth = 18,
        .Before = nullptr,
        // Stored row k (table row k + 1) is compared with sheet row k + 2, below the two heads.
        .Row =
            [&](int t) {
                const int r = t + 1;
                long double price[3];
                for (int i = 0; i < 3; ++i) {
                    const std::string e = CheckPriceCell(sheet, 14 + i, r, Labels[i]);
                    if (!e.empty()) return e;
                    price[i] = TruncTo(1, sheet.ReadFloat(14 + i, r));
                }
                // With the amounts the row writer computes from the stored quantity.
                const TBoundedPrice bounded[3] = {
                    {14, Labels[0], price[0]}, {15, Labels[1], price[1]}, {16, Labels[2], price[2]}};
                const std::string outside =
                    CheckPricesBound(sheet, r, bounded, StrToFloatDef0(grid.Cell(6, t)));
                if (!outside.empty()) return outside;
                for (int i = 0; i < 3; ++i)
                    if (price[i] < 0)
                        return RowNo(r) + " " + Labels[i] + FloatToStr(price[i]) + ", " +
                               TrimBillText(grid.Cell(12 + i, t)) +
                               ")는 음(-)의 단가가 허용이 되지 않습니다.";
                if (TrimBillText(grid.Cell(1, t)) != TrimBillText(sheet.ReadString(0, r)))
                    return RowNo(r) + " 번째 줄의 번호(" + sheet.ReadString(2, r) + ", " + grid.Cell(1, t) +
                           ")이 원래 입찰 Data와 다릅니다.";
                // The floors against the prices as typed; an empty or unreadable price fails here.
                const struct {
                    int FloorCol;
                    const char* Message;
                } floors[2] = {{6, ")는 조사단가대비 40%미만 위반입니다."},
                               {10, ")는 입찰단가대비 82%미만 위반입니다."}};
                for (const auto& f : floors)
                    for (int i = 0; i < 3; ++i) {
                        const std::string typed = sheet.ReadString(14 + i, r);
                        if (TruncTo(1, sheet.ReadFloat(f.FloorCol + i, r)) > TruncTo(1, StrictNumber(typed)))
                            return RowNo(r) + Labels[i] + typed + f.Message;
                    }
                for (int i = 0; i < 3; ++i)
                    grid.SetCell(FloorsPriceCol + i, t, FloatToStr(price[i]));
                return std::string();
            },
        .TableError = SubcontractGridError,
    };
    RunBillValidation(grid, progress, errorText, ResultCode, validation);
}

void Tfrm_Excel::UpdateSubcontractDetailLMERow(int row, const TColumnGrid& grid) {
    const std::string& partCd = grid.Cell(FloorsPartCol, row);
    const std::string& detailCd = grid.Cell(1, row);
    const std::string& qText = grid.Cell(6, row); // the stored subcontract quantity, kept
    const long double q = StoredNumber(qText, "하도급수량", partCd, detailCd);
    long double p[3], c[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = TruncTo(1, StoredNumber(grid.Cell(FloorsPriceCol + i, row), "하도급단가", partCd, detailCd));
        c[i] = TruncTo(0, q * p[i]);
    }
    TSQLiteDatabase& db = *dm_main.BidDb;
    db.AddParamText(":p_Qty", qText);
    db.AddParamText(":p_MPrice", FloatToStr(p[0]));
    db.AddParamText(":p_LPrice", FloatToStr(p[1]));
    db.AddParamText(":p_EPrice", FloatToStr(p[2]));
    db.AddParamText(":p_TPrice", FloatToStr(TruncTo(1, p[0] + p[1] + p[2])));
    db.AddParamText(":p_MCost", FloatToStr(c[0]));
    db.AddParamText(":p_LCost", FloatToStr(c[1]));
    db.AddParamText(":p_ECost", FloatToStr(c[2]));
    db.AddParamText(":p_TCost", FloatToStr(c[0] + c[1] + c[2]));
    db.AddParamInt(":p_RowId", RowIdOf(grid, FloorsRowIdCol, row));
    db.AddParamText(":p_BP_Cd", sParam2);
    db.AddParamText(":p_BD_DetailCd", detailCd);
    db.ExecSQL(
        "UPDATE BID_SUBCONTRACT SET BD_QTY = :p_Qty, BD_SUBMPRICE = :p_MPrice, BD_SUBLPRICE = :p_LPrice, "
        "BD_SUBEPRICE = :p_EPrice, BD_SUBTPRICE = :p_TPrice, BD_SUBMCOST = :p_MCost, "
        "BD_SUBLCOST = :p_LCost, BD_SUBECOST = :p_ECost, BD_SUBTCOST = :p_TCost "
        "WHERE rowid = :p_RowId AND BP_CD = :p_BP_Cd AND BD_DETAILCD = :p_BD_DetailCd");
}

void Tfrm_Excel::ImportSubcontractDetailWithFloors() {
    TBillImportJob road = PriceImportRoad(FloorsStoredTable(), 2, FloorsStoredRowsSql());
    road.Dialog = &odlg_BidSub;
    if (Global.EditionNo == 1)
        road.Validator = [this](TColumnGrid& grid, Tfrm_Progress& progress, std::string& error) {
            ValidateSubcontractDetailFloorsSheet(grid, progress, error);
        };
    road.Own->RowWriter = [this](TSQLiteDatabase&, const TColumnGrid& grid, int row) {
        UpdateSubcontractDetailLMERow(row, grid);
    };
    RunBillImport(*this, road);
}
