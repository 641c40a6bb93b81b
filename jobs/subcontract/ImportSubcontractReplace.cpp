// Jobs 115 and 120: the subcontract detail of jobs 112 and 119 read back, replacing the part's
// subcontract rows: inside the transaction every BID_SUBCONTRACT row of the part goes (job 120
// also clears BD_SUBCONT on the part's bill rows), then one row is inserted for each priced item
// that qualifies (ReplaceRowQualifies). A bid whose kind lets no row qualify ends with the part
// emptied. An edition the job has no layout for is refused before anything is read or deleted.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillImportRoad.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/BillWritePlan.h"
#include "jobs/bills/NumberBound.h"
#include "jobs/subcontract/SubcontractDetail.h"
#include "platform/NumberText.h"

using namespace morvane::bills;
using namespace morvane::subcontract;

namespace {

// The column of job 120's stored table that holds the rowid of the BID_DETAIL row whose BD_SUBCONT
// mark the row writer sets to 1.
constexpr int UnifiedRowIdCol = 18;

// The identity rules both sheets share: the code (코드번호) compared as numbers, the name (품명),
// and for items the size (규격) and unit (단위), each against the table's columns 1, 3, 4, 5.
std::string CheckIdentity(const morvane::xls::TSheet& sheet, int r, const TColumnGrid& grid) {
    // Only the first failing check is reported. The name is compared only when the code matched,
    // so a row yields at most one message.
    std::string e = CheckRowCode(r, sheet.ReadString(0, r), grid.Cell(1, r), "코드번호");
    if (e.empty()) e = CheckSameText(r, "품명", sheet.ReadString(1, r), grid.Cell(3, r));
    return e;
}

// Callers use this only for rows whose class cell is "S". It checks the size before the unit, with
// the same first-failure order.
std::string CheckSizeUnit(const morvane::xls::TSheet& sheet, int r, const TColumnGrid& grid) {
    std::string e = CheckSameText(r, "규격", sheet.ReadString(2, r), grid.Cell(4, r));
    if (e.empty()) e = CheckSameText(r, "단위", sheet.ReadString(3, r), grid.Cell(5, r));
    return e;
}

// Builds the import road shared by jobs 115 and 120. `detail` picks the stored table layout, the
// editions served, whether BID_DETAIL marks are cleared, and which column holds the row class.
TBillImportJob ReplaceRoad(Tfrm_Excel& form, TDetailForm detail) {
    TBillImportJob road;
    road.Dialog = &form.Odlgsuncontmsg;
    road.FileName = SubcontractPrefix;
    road.Filter = form.Odlgsuncontmsg.Filter; // the dialog's own filter
    road.StoredRowsSql = ReplaceStoredRowsSql();
    TOwnStoredRows own;
    own.Table = &ReplaceStoredTable(detail);
    own.Caption = "하도급내역 데이타 엑셀 읽어오기.";
    own.Message = "하도급내역 데이타를 정리중입니다.";
    own.Reading = "하도급내역 데이타 파일을 읽고 있습니다.";
    own.Writing = "하도급내역 데이타를 정리중입니다.";
    own.RowText = "하도급내역 데이타를 읽어들이고 있습니다.";
    const int ed = form.Global.EditionNo;
    // LME is served only in edition 1, and Unified only in editions 2, 3 and 7. For example, job
    // 115 run in edition 7 gets the grid error from Check.
    const bool served = detail == TDetailForm::LME ? ed == 1 : ed == 2 || ed == 3 || ed == 7;
    // An empty string means the check passed, as with the validators' return values.
    own.Check = [served] { return std::string(served ? "" : SubcontractGridError); };
    // The lambda captures the form by reference, so the form must outlive the road. Each statement
    // gets its own :BP_CD binding before it runs.
    own.Preliminary = [&form, detail](TSQLiteDatabase& db) {
        db.AddParamText(":BP_CD", form.sParam2);
        db.ExecSQL("DELETE FROM BID_SUBCONTRACT WHERE BP_CD = :BP_CD");
        if (detail == TDetailForm::Unified) {
            db.AddParamText(":BP_CD", form.sParam2);
            db.ExecSQL("UPDATE BID_DETAIL SET BD_SUBCONT = 0 WHERE BP_CD = :BP_CD");
        }
    };
    // The class cell is column 25 in the LME layout and column 15 in the unified one. It and the
    // cell after it go to ReplaceRowQualifies together with the bid's edition, kind and judging
    // way.
    own.RowCondition = [&form, detail](const TColumnGrid& grid, int r) {
        const int classCol = detail == TDetailForm::LME ? 25 : 15;
        const TGlobal& g = form.Global;
        return ReplaceRowQualifies(detail, g.EditionNo, g.BidKind, g.JudgeWay, grid.Cell(classCol, r),
                                   grid.Cell(classCol + 1, r));
    };
    road.Own = std::move(own);
    return road;
}

// Builds a row kind from the class cell and the cell after it, leaving the other two fields empty,
// and asks it whether the row carries prices.
bool PriceRowOf(const TColumnGrid& grid, int classCol, int r) {
    return TStoredRowKind{grid.Cell(classCol, r), grid.Cell(classCol + 1, r), {}, {}}.PriceRow();
}

} // namespace

// ---- job 115 ----

void Tfrm_Excel::ValidateSubcontractDetailLMESheet(TColumnGrid& grid, Tfrm_Progress& progress,
                                                   std::string& errorText) {
    // Sheet row r is compared with grid row r at the same index. The checked values are written
    // back into the grid, and the row writer reads them from there.
    const morvane::xls::TSheet& sheet = xls_ZezaVev->Sheets().Items(0);
    // The bid kind is compared as text.
    const bool bidKind2 = Global.BidKind == "2";
    TBillValidation validation{
        .DeclaredWidth = 28,
        .Before = nullptr,
        .Row =
            [&](int r) {
                // The class for job 115 sits in column 25.
                const bool priceRow = PriceRowOf(grid, 25, r);
                // Both quantities are truncated to 4 decimals before comparing. For example, a bid
                // of 10.5 and a sheet value of 10.50004 both become 10.5 and pass, but 10.5001
                // exceeds the bid.
                const long double bq = TruncTo(4, StrToFloatDef0(grid.Cell(6, r)));
                const long double sq = TruncTo(4, sheet.ReadFloat(5, r));
                std::string e;
                // Only price rows get the number checks. Other rows still go through the identity
                // checks and have their sheet values copied into the grid.
                if (priceRow) {
                    e = CheckPriceCells(sheet, 10, r);
                    if (!e.empty()) return e;
                    if (HoldsTextForNumber(sheet, 5, r))
                        return RowNo(r) + "번째 줄의 하도급수량(" + sheet.ReadString(5, r) +
                               ")은 문자가 허용되지 않습니다.";
                    // The quantity, the prices and the amounts the row writer computes from them.
                    e = CheckCellBound(sheet, 5, r, "번째 줄의 하도급수량(");
                    const TBoundedPrice bounded[3] = {
                        {10, "번째 줄의 재료비(", TruncTo(1, sheet.ReadFloat(10, r))},
                        {11, "번째 줄의 노무비(", TruncTo(1, sheet.ReadFloat(11, r))},
                        {12, "번째 줄의 경비(", TruncTo(1, sheet.ReadFloat(12, r))}};
                    // The price bounds run only when the quantity bound passed. They are checked
                    // against the sheet quantity, which the row writer multiplies.
                    if (e.empty()) e = CheckPricesBound(sheet, r, bounded, sq);
                    if (!e.empty()) return e;
                    if (sq > bq)
                        return RowNo(r) + "번째 줄의 하도급수량(" + FloatToStr(sq) + ")은 입찰수량(" +
                               FloatToStr(bq) + ")을 초과할수 없습니다.";
                    if (sq < 0)
                        return RowNo(r) + "번째 줄의 하도급수량(" + FloatToStr(sq) +
                               ")은 음(-)의 수량을 입력할 수 없습니다.";
                }
                e = CheckIdentity(sheet, r, grid);
                // Size and unit are compared only for class "S" rows.
                if (e.empty() && grid.Cell(25, r) == "S") e = CheckSizeUnit(sheet, r, grid);
                if (!e.empty()) return e;
                long double price[3];
                for (int i = 0; i < 3; ++i)
                    price[i] = TruncTo(1, sheet.ReadFloat(10 + i, r));
                // Negative prices are refused only on priced rows with a positive quantity in bid
                // kind "2", and only where the row's column 21 + i holds "N". The message shows
                // the stored price, because columns 16 to 18 are overwritten only below.
                if (priceRow && sq > 0 && bidKind2) {
                    static const char* const Labels[3] = {" 번째 줄의 재료비(", " 번째 줄의 노무비(",
                                                          " 번째 줄의 경비("};
                    for (int i = 0; i < 3; ++i)
                        if (price[i] < 0 && grid.Cell(21 + i, r) == "N")
                            return RowNo(r) + Labels[i] + TrimBillText(grid.Cell(16 + i, r)) +
                                   ")는 음(-)의 단가가 허용이 되지 않습니다.";
                }
                // These are the cells InsertSubcontractDetailLMERow reads: column 7 for the
                // quantity and 16 to 18 for the prices.
                grid.SetCell(7, r, FloatToStr(sq));
                for (int i = 0; i < 3; ++i)
                    grid.SetCell(16 + i, r, FloatToStr(price[i]));
                return std::string();
            },
        .TableError = SubcontractGridError,
    };
    RunBillValidation(grid, progress, errorText, ResultCode, validation);
}

void Tfrm_Excel::InsertSubcontractDetailLMERow(int row, const TColumnGrid& grid) {
    const long double q = StrToFloatDef0(grid.Cell(7, row));
    // Rows whose quantity is not above zero get no row. A NaN is also skipped, because the
    // comparison is false.
    if (!(q > 0)) return;
    long double p[3], c[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = TruncTo(1, StrToFloatDef0(grid.Cell(16 + i, row)));
        // Each amount is the truncated product of the quantity and one price. The total price is
        // truncated again to one decimal, and the total amount sums the already truncated amounts.
        c[i] = TruncFloat(q * p[i]);
    }
    const long double pt = TruncTo(1, p[0] + p[1] + p[2]);
    const long double ct = c[0] + c[1] + c[2];
    // Prices and amounts are rounded half-even to 4 decimals before narrowing to double. The
    // quantity is bound without that rounding.
    auto bound = [](long double v) { return static_cast<double>(RoundTo4HalfEven(v)); };
    TSQLiteDatabase& db = *dm_main.BidDb;
    db.AddParamFloat(":p_MPrice", bound(p[0]));
    db.AddParamFloat(":p_LPrice", bound(p[1]));
    db.AddParamFloat(":p_EPrice", bound(p[2]));
    db.AddParamFloat(":p_TPrice", bound(pt));
    db.AddParamFloat(":p_MCost", bound(c[0]));
    db.AddParamFloat(":p_LCost", bound(c[1]));
    db.AddParamFloat(":p_ECost", bound(c[2]));
    db.AddParamFloat(":p_TCost", bound(ct));
    db.AddParamFloat(":p_Qty", static_cast<double>(q));
    // The part code comes from grid column 0, not from the form's parameter that the Preliminary
    // delete used.
    db.AddParamText(":p_BP_Cd", grid.Cell(0, row));
    db.AddParamText(":p_BD_DetailCd", grid.Cell(1, row));
    // Job 115 inserts only; BD_SUBCONT in BID_DETAIL is neither cleared nor set for this layout.
    db.ExecSQL("INSERT INTO BID_SUBCONTRACT (BD_SUBMPRICE, BD_SUBLPRICE, BD_SUBEPRICE, BD_SUBTPRICE, "
               "BD_SUBMCOST, BD_SUBLCOST, BD_SUBECOST, BD_SUBTCOST, BD_QTY, BP_CD, BD_DETAILCD) VALUES "
               "(:p_MPrice, :p_LPrice, :p_EPrice, :p_TPrice, :p_MCost, :p_LCost, :p_ECost, :p_TCost, :p_Qty, "
               ":p_BP_Cd, :p_BD_DetailCd)");
}

void Tfrm_Excel::ImportSubcontractDetailLME() {
    TBillImportJob road = ReplaceRoad(*this, TDetailForm::LME);
    // The validator is set in every edition; an unserved edition is stopped by the road's Check
    // instead.
    road.Validator = [this](TColumnGrid& grid, Tfrm_Progress& progress, std::string& error) {
        ValidateSubcontractDetailLMESheet(grid, progress, error);
    };
    road.Own->RowWriter = [this](TSQLiteDatabase&, const TColumnGrid& grid, int row) {
        InsertSubcontractDetailLMERow(row, grid);
    };
    RunBillImport(*this, road);
}

// ---- job 120 ----

void Tfrm_Excel::ValidateSubcontractDetailUnifiedSheet(TColumnGrid& grid, Tfrm_Progress& progress,
                                                       std::string& errorText) {
    const morvane::xls::TSheet& sheet = xls_ZezaVev->Sheets().Items(0);
    // Edition 2 keeps one decimal of the price, and editions 3 and 7 keep none. For example,
    // 1234.56 becomes 1234.5 in edition 2 and 1234 in edition 3.
    const int decimals = Global.EditionNo == 2 ? 1 : 0;
    TBillValidation validation{
        .DeclaredWidth = 18,
        .Before = nullptr,
        .Row =
            [&](int r) {
                const bool priceRow = PriceRowOf(grid, 15, r);
                std::string e;
                // Non-price rows skip the price-cell check but still pass the identity checks.
                if (priceRow) e = CheckPriceCell(sheet, 7, r, "번째 줄의 하도급단가(");
                if (e.empty()) e = CheckIdentity(sheet, r, grid);
                if (e.empty() && grid.Cell(15, r) == "S") e = CheckSizeUnit(sheet, r, grid);
                if (!e.empty()) return e;
                const long double p = TruncTo(decimals, sheet.ReadFloat(7, r));
                // The price and the amount the row writer computes from the bid quantity.
                if (priceRow) e = CheckCellBound(sheet, 7, r, "번째 줄의 하도급단가(", {p});
                // The amount is the bid quantity times the price truncated to one decimal, as the
                // row writer computes it.
                if (priceRow && e.empty())
                    e = CheckAmountBound(r, "번째 줄의 하도급단가(",
                                         StrToFloatDef0(grid.Cell(6, r)) * TruncTo(1, p));
                if (!e.empty()) return e;
                if (priceRow && p < 0)
                    return RowNo(r) + " 번째 줄의 하도급단가(" + FloatToStr(p) +
                           ")는 음(-)의 단가가 허용이 되지 않습니다.";
                // The price is written for every row that passed. The row writer then skips rows
                // whose price is not positive.
                grid.SetCell(9, r, FloatToStr(p));
                return std::string();
            },
        .TableError = SubcontractGridError,
    };
    RunBillValidation(grid, progress, errorText, ResultCode, validation);
}

void Tfrm_Excel::InsertSubcontractDetailUnifiedRow(int row, const TColumnGrid& grid) {
    const long double q = StrToFloatDef0(grid.Cell(6, row));
    const long double price = StrToFloatDef0(grid.Cell(9, row));
    // A price that rounds to zero at 4 decimals, such as 0.00004, or a quantity of exactly zero,
    // inserts nothing and leaves the BID_DETAIL mark at 0.
    if (!(RoundTo4HalfEven(price) > 0) || q == 0) return;
    // For example, a quantity of 3 and a price of 1234.56 give a price of 1234.5 and an amount of
    // 3703.
    const long double p = RoundTo4HalfEven(TruncTo(1, price));
    const long double c = RoundTo4HalfEven(TruncTo(0, q * p));
    TSQLiteDatabase& db = *dm_main.BidDb;
    db.AddParamFloat(":p_TPrice", static_cast<double>(p));
    db.AddParamFloat(":p_TCost", static_cast<double>(c));
    db.AddParamText(":p_BP_Cd", grid.Cell(0, row));
    db.AddParamText(":p_BD_DetailCd", grid.Cell(1, row));
    db.ExecSQL("INSERT INTO BID_SUBCONTRACT (BD_SUBTPRICE, BD_SUBTCOST, BP_CD, BD_DETAILCD) "
               "VALUES (:p_TPrice, :p_TCost, :p_BP_Cd, :p_BD_DetailCd)");
    // The Preliminary step set every mark of the part to 0, so a mark ends at 1 only where this
    // writer passed its skip test.
    db.AddParamInt(":p_RowId", std::stoll(grid.Cell(UnifiedRowIdCol, row)));
    db.AddParamText(":p_BP_Cd", grid.Cell(0, row));
    db.AddParamText(":p_BD_DetailCd", grid.Cell(1, row));
    db.ExecSQL("UPDATE BID_DETAIL SET BD_SUBCONT = 1 "
               "WHERE rowid = :p_RowId AND BP_CD = :p_BP_Cd AND BD_DETAILCD = :p_BD_DetailCd");
}

void Tfrm_Excel::ImportSubcontractDetailUnified() {
    // Job 120 follows the same road as job 115, with the unified layout.
    TBillImportJob road = ReplaceRoad(*this, TDetailForm::Unified);
    road.Validator = [this](TColumnGrid& grid, Tfrm_Progress& progress, std::string& error) {
        ValidateSubcontractDetailUnifiedSheet(grid, progress, error);
    };
    road.Own->RowWriter = [this](TSQLiteDatabase&, const TColumnGrid& grid, int row) {
        InsertSubcontractDetailUnifiedRow(row, grid);
    };
    RunBillImport(*this, road);
}
