// Jobs 126 and 151: a filled-in industry subcontract bill checked row by row against the rows the
// export listed, then the industry's stored rows (BID_INDUSTRYPARTSPEC; of the part, where the
// edition reads one) replaced in one transaction by the rows with a subcontract quantity above 0.
//
// Job 126 checks the rules of the edition; job 151 the rules of the revisable bill, whose added
// items and quantity-revisable rows take values too. A workbook refused leaves the database as it
// was; a bid whose kind stores no row loses the industry's rows and gets none.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillImportRoad.h"
#include "jobs/bills/BillOriginMarks.h"
#include "jobs/bills/BillPriceRules.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/bills/NumberBound.h"
#include "jobs/subcontract/IndustrySubcontractBill.h"
#include "jobs/subcontract/SubcontractDetail.h"
#include "platform/NumberText.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

using namespace morvane::bills;
using namespace morvane::subcontract;

namespace {

// Columns of the stored-rows table.
enum : int {
    ColPart = 0,
    ColDetailCd = 1,
    ColName = 2,
    ColBidQty = 5,
    ColSubQty = 6,
    ColMPrice = 7,
    ColLPrice = 9,
    ColEPrice = 11,
    ColItemKind = 23,
    ColClass = 26,
    ColKind = 27,
    ColIndustry = 28,
    ColMNegative = 29,
    ColOriQty = 32,
    ColMFlag = 33,
    ColPermitType = 36,
    ColPermitQty = 37,
};
constexpr int PriceCols[3] = {ColMPrice, ColLPrice, ColEPrice};

bool IsItem(const TColumnGrid& grid, int r) {
    return grid.Cell(ColClass, r) == "S";
}
bool IsEditable(const TColumnGrid& grid, int r) {
    return IndustryEditableRow(grid.Cell(ColClass, r), grid.Cell(ColKind, r));
}

// The bid kinds whose rows are stored: "2" and "3", and in editions 3-9, 11, 12 and 14-17 also "A13".
bool StoresBidKind(int editionNo, const std::string& bidKind) {
    if (bidKind == "2" || bidKind == "3") return true;
    return bidKind == "A13" && !InNumberList(editionNo, "1,2,10,13");
}

// Whether job 126's write step stores table row r (when its quantity is above 0); storesKind:
// StoresBidKind of the bid.
bool Job126Stores(int editionNo, bool storesKind, const TColumnGrid& grid, int r) {
    if (editionNo == 10)
        return IsItem(grid, r) && InTextList(grid.Cell(ColKind, r), "0,5,8,9,10") &&
               grid.Cell(ColItemKind, r) != "11";
    return storesKind && IsEditable(grid, r);
}

// The subcontract quantity cut to the design quantity's shown decimals (at most 6).
long double CutToDesignDecimals(long double quantity, const std::string& designQty) {
    return TruncTo(std::min(6, DesignQuantityDecimals(designQty)), quantity);
}

// The subcontract quantities of every other industry by part and item code.
using TOtherQuantities = std::map<std::pair<std::string, std::string>, long double>;
TOtherQuantities OtherIndustriesQuantities(TSQLiteDatabase& db, const std::string& industryCode) {
    db.AddParamText(":INDUSTRY", industryCode);
    TSQLiteTable t = db.GetTable("SELECT BP_CD, BD_DETAILCD, SUM(BD_QTY) AS QTY FROM BID_INDUSTRYPARTSPEC "
                                 "WHERE BD_INDUSTRYCODE <> :INDUSTRY GROUP BY BP_CD, BD_DETAILCD");
    TOtherQuantities out;
    for (; !t.Eof(); t.Next())
        out[{t.FieldAsString(0), t.FieldAsString(1)}] = StrToFloatDef0(t.FieldAsString(2));
    return out;
}

} // namespace

// The other industries' quantities read while the stored rows are fetched, on a connection of
// their own (the bill's connection is the fetch's meanwhile). Whatever keeps that read from its
// end leaves the quantities to the validator, which reads them on the bill's connection as ever.
struct Tfrm_Excel::TIndustryQuantitiesAhead {
    bool Read = false;
    TOtherQuantities Values;

    void ReadFrom(const std::string& dbFile, const std::string& industryCode) {
        try {
            TSQLiteDatabase own(dbFile, false, true);
            Values = OtherIndustriesQuantities(own, industryCode);
            Read = true;
        } catch (const std::exception&) {
            Values.clear();
        }
    }
};

namespace {

// Before the rows: the other industries' quantities into `others` (those read ahead, if any).
std::function<std::string()> LoadOtherQuantities(TSQLiteDatabase& db, const std::string& industryCode,
                                                 TOtherQuantities& others,
                                                 Tfrm_Excel::TIndustryQuantitiesAhead* ahead) {
    return [&db, &industryCode, &others, ahead] {
        if (ahead && ahead->Read) {
            others = std::move(ahead->Values);
            ahead->Read = false;
        } else {
            others = OtherIndustriesQuantities(db, industryCode);
        }
        return std::string();
    };
}

// The values of one sheet row as the rules see them.
struct TIndustryRow {
    int Row = 0;
    long double BidQty = 0, SubQty = 0;
    TRowPrices Prices;
};

// Rule 1: text in the price cells (columns of `cols`, labelled by `labels`).
std::string CheckPrices(const morvane::xls::TSheet& sheet, int r, bool joined) {
    static const char* const Labels[3] = {"번째 줄의 재료비(", "번째 줄의 노무비(", "번째 줄의 경비("};
    for (int i = joined ? 1 : 0; i < 3; ++i) {
        const char* label = joined && i == 2 ? "번째 줄의 (재료비+경비)(" : Labels[i];
        std::string e = CheckPriceCell(sheet, PriceCols[i], r, label);
        if (!e.empty()) return e;
    }
    return {};
}

// The quantity cell, the price cells and the amounts the row writer computes from them within
// the bound of the numbers an import stores; text in the quantity cell is left to rule 3.
std::string CheckRowBound(const morvane::xls::TSheet& sheet, int r, bool joined, const TIndustryRow& v) {
    if (HoldsTextForNumber(sheet, ColSubQty, r)) return {};
    std::string e = CheckCellBound(sheet, ColSubQty, r, "번째 줄의 하도급수량(");
    if (!e.empty()) return e;
    const TBoundedPrice prices[3] = {
        {ColMPrice, "번째 줄의 재료비(", v.Prices.Value[0]},
        {ColLPrice, "번째 줄의 노무비(", v.Prices.Value[1]},
        {ColEPrice, joined ? "번째 줄의 (재료비+경비)(" : "번째 줄의 경비(", v.Prices.Value[2]}};
    return CheckPricesBound(sheet, r, prices, v.SubQty);
}

// Rule 3: text in the quantity cell.
std::string CheckQuantityCell(const morvane::xls::TSheet& sheet, int r) {
    if (!HoldsTextForNumber(sheet, ColSubQty, r)) return {};
    return RowNo(r) + "번째 줄의 하도급수량(" + sheet.ReadString(ColSubQty, r) +
           ")은 문자가 허용되지 않습니다.";
}

// Rule 4: the subcontract quantity plus the other industries' quantities of the codes the sheet
// row names (its texts in columns 0 and 1, as the export wrote them) may not go above the bid
// quantity. An edited code meets this rule before the codes are compared with the stored row.
std::string CheckTotalQuantity(const TIndustryRow& v, const morvane::xls::TSheet& sheet,
                               const TOtherQuantities& others, const char* quantityName) {
    const auto at = others.find({sheet.ReadString(ColPart, v.Row), sheet.ReadString(ColDetailCd, v.Row)});
    const long double total = (at == others.end() ? 0 : at->second) + v.SubQty;
    if (total <= v.BidQty) return {};
    return RowNo(v.Row) + "번째 줄의 세부공종의 전체하도급수량(" + FloatToStr(total) + ")은 " + quantityName +
           "(" + FloatToStr(v.BidQty) + ")을 초과할수 없습니다.";
}

// Rule 5.
std::string CheckNegativeQuantity(const TIndustryRow& v) {
    if (v.SubQty >= 0) return {};
    return RowNo(v.Row) + "번째 줄의 하도급수량(" + FloatToStr(v.SubQty) +
           ")은 음(-)의 수량을 입력할 수 없습니다.";
}

// Rules 6 to 9: the row's codes, name, and on item rows size and unit, as the export wrote them.
std::string CheckIdentity(const morvane::xls::TSheet& sheet, const TColumnGrid& grid, int r) {
    const std::string part = sheet.ReadString(ColPart, r);
    if (StrToFloatDef0(part) != StrToFloatDef0(grid.Cell(ColPart, r)))
        return RowNo(r) + " 번째 줄의 공종코드(" + part + ", " + grid.Cell(ColPart, r) +
               ")가 원래 입찰 Data와 다릅니다.";
    std::string e = CheckRowCode(r, sheet.ReadString(ColDetailCd, r), grid.Cell(ColDetailCd, r), "코드번호");
    if (e.empty()) e = CheckSameText(r, "품명", sheet.ReadString(ColName, r), grid.Cell(ColName, r));
    if (e.empty() && IsItem(grid, r)) e = CheckSameText(r, "규격", sheet.ReadString(3, r), grid.Cell(3, r));
    if (e.empty() && IsItem(grid, r)) e = CheckSameText(r, "단위", sheet.ReadString(4, r), grid.Cell(4, r));
    return e;
}

TRowPrices RowPrices(const morvane::xls::TSheet& sheet, const TColumnGrid& grid, int r, int decimals) {
    TRowPrices p;
    p.RowNo = r + 1;
    for (int i = 0; i < 3; ++i) {
        p.Value[static_cast<std::size_t>(i)] = TruncTo(decimals, sheet.ReadFloat(PriceCols[i], r));
        p.Flag[static_cast<std::size_t>(i)] = grid.Cell(ColMNegative + i, r);
    }
    return p;
}

// A row's verdict: the failure, or the validated values to go back into the table for the row
// writer.
TBillRowVerdict Verdict(std::string error, const TIndustryRow& v) {
    TBillRowVerdict verdict;
    verdict.Error = std::move(error);
    if (!verdict.Error.empty()) return verdict;
    verdict.HandOver(ColSubQty, FloatToStr(v.SubQty));
    for (int i = 0; i < 3; ++i)
        verdict.HandOver(PriceCols[i], FloatToStr(v.Prices.Value[static_cast<std::size_t>(i)]));
    return verdict;
}

TBillImportJob IndustryImportRoad(Tfrm_Excel& form, const std::string& document, const TBillGridLayout& table,
                                  std::string sql, TBillOrder order) {
    TBillImportJob road;
    road.Dialog = &form.Odlgsuncontmsg;
    road.FileName = document + "_";
    road.Filter = document + " Excel 파일|" + document + "_*.xls";
    road.StoredRowsSql = std::move(sql);
    road.Order = order;
    road.TextParams = {{":INDUSTRY", form.sParam2}, {":PART", form.sParam4}};
    TOwnStoredRows own;
    own.Table = &table;
    own.Caption = document + " 데이타 엑셀 읽어오기.";
    own.Message = document + " 데이타를 정리중입니다.";
    own.Reading = document + " 데이타 파일을 읽고 있습니다.";
    own.Writing = document + " 데이타를 정리중입니다.";
    own.RowText = "하도급내역 데이타를 읽어들이고 있습니다.";
    own.RowWriter = [&form](TSQLiteDatabase&, const TColumnGrid& grid, int row) {
        form.SaveIndustryPartSpecRow(row, grid);
    };
    road.Own = std::move(own);
    return road;
}

// DELETE of the industry's rows, of one part or of every part.
void DeleteIndustryRows(TSQLiteDatabase& db, const std::string& industryCode, const std::string* partCd) {
    db.AddParamText(":p_INDUSTRY", industryCode);
    if (!partCd) {
        db.ExecSQL("DELETE FROM BID_INDUSTRYPARTSPEC WHERE BD_INDUSTRYCODE = :p_INDUSTRY");
        return;
    }
    db.AddParamText(":p_BP_CD", *partCd);
    db.ExecSQL("DELETE FROM BID_INDUSTRYPARTSPEC WHERE BD_INDUSTRYCODE = :p_INDUSTRY AND BP_CD = :p_BP_CD");
}

void ImportIndustryBill(Tfrm_Excel& form) {
    const TGlobal& g = form.Global;
    const int ed = g.EditionNo;
    const TIndustryBillVariant v = IndustryBillVariantOf(g, true, form.sParam5);
    const TBillGridLayout table = IndustryBillStoredTable(ed, form.sParam2);
    TBillImportJob road =
        IndustryImportRoad(form, ed == 1 ? "하도급계획심사업종내역서" : "하도급계약내역서", table,
                           v.Served ? IndustryBillSql(v) : std::string(), TBillOrder::PartThenDetailCd);
    TOwnStoredRows& own = *road.Own;
    if (ed == 1) {
        own.Reading = "하도급계획심사업종 내역서 데이타 파일을 읽고 있습니다.";
        own.Writing = "데이타를 정리중입니다.";
    } else if (ed == 2) {
        own.Writing = "데이타를 정리중입니다.";
    }
    // Editions without a statement of stored rows: the table would be empty, which is refused.
    if (!v.Served) own.Check = [] { return std::string(SubcontractGridError); };
    auto ahead = std::make_shared<Tfrm_Excel::TIndustryQuantitiesAhead>();
    own.WhileFetching = [&form, ahead] { ahead->ReadFrom(form.dm_main.BidDb->FileName(), form.sParam2); };
    road.ValidatorWritingBehind = [&form, ahead](TColumnGrid& grid, Tfrm_Progress& progress, std::string& error,
                                                 TWriteBehind& behind) {
        form.ValidateIndustrySubcontractBillSheet(grid, progress, error, ahead.get(), &behind);
    };
    own.Preliminary = [&form, ed](TSQLiteDatabase& db) {
        DeleteIndustryRows(db, form.sParam2, IndustryBillByPart(ed) ? &form.sParam4 : nullptr);
    };
    own.RowCondition = [ed, storesKind = StoresBidKind(ed, form.Global.BidKind)](
                           const TColumnGrid& grid, int r) { return Job126Stores(ed, storesKind, grid, r); };
    RunBillImport(form, road);
}

} // namespace

void Tfrm_Excel::ValidateIndustrySubcontractBillSheet(TColumnGrid& grid, Tfrm_Progress& progress,
                                                      std::string& errorText, TIndustryQuantitiesAhead* ahead,
                                                      TWriteBehind* behind) {
    const TGlobal& g = Global;
    const int ed = g.EditionNo;
    const bool joined = (ed == 14 || ed == 16) && g.JudgeWayType == 1;
    const bool mainContractor = ed == 8 && g.JudgeWayType == 1 && StrToCurr(g.FileSpecVer) >= 78000;
    const bool quantityTo4 = IndustryQuantityToFourDecimals(ed);
    const int priceDecimals = InNumberList(ed, "1,2,4,5,6,9") ? 1 : 0;
    const bool storingKind = g.BidKind == "2" || g.BidKind == "3";
    const bool labourLocked = g.JudgeWay == 11 && InNumberList(ed, "2,3,7");
    const bool storesKind = StoresBidKind(ed, g.BidKind);
    const TBillMarks marks = ed == 10 ? BillMarksOf(g) : TBillMarks{};
    const morvane::xls::TSheet& sheet = xls_ZezaVev->Sheets().Items(0);
    TOtherQuantities others;

    // A row's rules read its own sheet and table cells and the other industries' sums (loaded
    // before the rows), and return its verdict.
    TBillValidation validation{
        .DeclaredWidth = 32,
        .Before = LoadOtherQuantities(*dm_main.BidDb, sParam2, others, ahead),
        .RowApart =
            [ed, joined, mainContractor, quantityTo4, priceDecimals, storingKind, labourLocked, storesKind,
             marks, &sheet, &others = std::as_const(others)](const TColumnGrid& grid, int r) {
                TIndustryRow v;
                v.Row = r;
                v.BidQty = StrToFloatDef0(grid.Cell(ColBidQty, r));
                if (ed != 3) v.BidQty = TruncTo(4, v.BidQty);
                v.SubQty = sheet.ReadFloat(ColSubQty, r);
                if (quantityTo4) {
                    v.SubQty = TruncTo(4, v.SubQty);
                } else {
                    if (ed != 3) v.SubQty = TruncTo(4, v.SubQty);
                    v.SubQty = CutToDesignDecimals(v.SubQty, grid.Cell(ColOriQty, r));
                }
                v.Prices = RowPrices(sheet, grid, r, priceDecimals);
                const bool item = IsItem(grid, r);
                const bool editable = IsEditable(grid, r);
                // Edition 10 checks its kinds 9 and 10 as editable rows too.
                const bool checked =
                    editable || (ed == 10 && item && InTextList(grid.Cell(ColKind, r), "8,9,10"));
                // The sign rule of every row the write step stores, whatever the bid kind.
                const bool signed_ =
                    v.SubQty > 0 && ((checked && storingKind) || Job126Stores(ed, storesKind, grid, r));
                std::string e;
                if (editable) {
                    e = CheckPrices(sheet, r, joined);
                    if (e.empty()) e = CheckRowBound(sheet, r, joined, v);
                    if (e.empty() && ed == 8) {
                        static const char* const Labels[3] = {"번째 줄의 하도급재료비단가(",
                                                              "번째 줄의 하도급노무비단가(",
                                                              "번째 줄의 하도급경비단가("};
                        for (int i = 0; i < 3 && e.empty(); ++i) {
                            const std::string text = sheet.ReadString(PriceCols[i], r);
                            if (TrimBillText(grid.Cell(ColMFlag + i, r)) == "N" && !text.empty() &&
                                text != "0")
                                e = RowNo(r) + Labels[i] + text + ")는 입력이 허용되지 않습니다.";
                        }
                    }
                    if (e.empty()) e = CheckQuantityCell(sheet, r);
                    if (e.empty())
                        e = CheckTotalQuantity(v, sheet, others,
                                               mainContractor ? "주계약자수량" : "입찰수량");
                    if (e.empty()) e = CheckNegativeQuantity(v);
                }
                if (e.empty()) e = CheckIdentity(sheet, grid, r);
                // Edition 10's kinds 9 and 10 take their rules after the others (below).
                const bool late = ed == 10 && checked && !editable;
                if (e.empty() && signed_ && !late)
                    e = CheckSignRule(TSignRule::N, v.Prices, TSignWording::Subcontract);
                if (e.empty() && signed_ && InNumberList(ed, "5,13,14,16"))
                    e = CheckSignRule(TSignRule::NY, v.Prices, TSignWording::Subcontract);
                if (e.empty() && late) {
                    e = CheckPrices(sheet, r, false);
                    if (e.empty()) e = CheckRowBound(sheet, r, false, v);
                    if (e.empty()) e = CheckQuantityCell(sheet, r);
                    if (e.empty()) e = CheckTotalQuantity(v, sheet, others, "입찰수량");
                    if (e.empty()) e = CheckNegativeQuantity(v);
                    if (e.empty() && signed_)
                        e = CheckSignRule(TSignRule::N, v.Prices, TSignWording::Subcontract);
                }
                if (e.empty() && labourLocked) {
                    // No stored row leaves the labour price empty: it stands for 0.
                    std::string stored = TrimBillText(grid.Cell(ColLPrice, r));
                    if (stored.empty()) stored = "0";
                    const std::string typed = FloatToStr(v.Prices.Value[PriceLabour]);
                    if (typed != stored)
                        e = RowNo(r) + " 번째 줄의 노무비(" + typed + ")는 수정할 수 없습니다.";
                }
                if (e.empty() && ed == 10 &&
                    (sheet.ReadString(100, r) != marks.Tag || sheet.ReadString(28, r) != marks.Mark))
                    e = BillNotOurWorkbookText;
                return Verdict(std::move(e), v);
            },
        .TableError = SubcontractGridError,
        .MaxWidth = 36,
        .Behind = behind,
    };
    RunBillValidation(grid, progress, errorText, ResultCode, validation);
}

void Tfrm_Excel::SaveIndustryPartSpecRow(int row, const TColumnGrid& grid) {
    const long double qty = StrToFloatDef0(grid.Cell(ColSubQty, row));
    if (!(qty > 0)) return;
    const int ed = Global.EditionNo;
    const int decimals = InNumberList(ed, "1,2,4,5,6,9") ? 1 : 0;
    const bool joined = (ed == 14 || ed == 16) && Global.JudgeWayType == 1;
    long double price[3], cost[3];
    for (int i = 0; i < 3; ++i) {
        price[i] = TruncTo(decimals, StrToFloatDef0(grid.Cell(PriceCols[i], row)));
        // Edition 13 rounds an amount to a whole number; every other edition cuts it.
        cost[i] = ed == 13 ? SimpleRoundWhole(qty * price[i]) : TruncFloat(qty * price[i]);
    }
    if (joined) cost[0] = 0;
    const auto bound = [](long double value) { return static_cast<double>(RoundTo4HalfEven(value)); };
    TSQLiteDatabase& db = *dm_main.BidDb;
    db.AddParamFloat(":p_MPrice", bound(price[0]));
    db.AddParamFloat(":p_LPrice", bound(price[1]));
    db.AddParamFloat(":p_EPrice", bound(price[2]));
    db.AddParamFloat(":p_TPrice", bound(TruncTo(decimals, price[0] + price[1] + price[2])));
    db.AddParamFloat(":p_MCOST", bound(cost[0]));
    db.AddParamFloat(":p_LCOST", bound(cost[1]));
    db.AddParamFloat(":p_ECOST", bound(cost[2]));
    db.AddParamFloat(":p_TCOST", bound(cost[0] + cost[1] + cost[2]));
    db.AddParamFloat(":p_BD_QTY", static_cast<double>(qty));
    db.AddParamText(":p_BP_Cd", grid.Cell(ColPart, row));
    db.AddParamText(":p_BD_DetailCd", grid.Cell(ColDetailCd, row));
    db.AddParamText(":p_BD_INDUSTRYCODE", grid.Cell(ColIndustry, row));
    db.ExecSQL(
        "INSERT INTO BID_INDUSTRYPARTSPEC (BD_SUBMPRICE, BD_SUBLPRICE, BD_SUBEPRICE, BD_SUBTPRICE, "
        "BD_SUBMCOST, BD_SUBLCOST, BD_SUBECOST, BD_SUBTCOST, BD_QTY, BP_CD, BD_DETAILCD, BD_INDUSTRYCODE) "
        "VALUES (:p_MPrice, :p_LPrice, :p_EPrice, :p_TPrice, :p_MCOST, :p_LCOST, :p_ECOST, :p_TCOST, "
        ":p_BD_QTY, :p_BP_Cd, :p_BD_DetailCd, :p_BD_INDUSTRYCODE)");
}

void Tfrm_Excel::ImportIndustrySubcontractBillEd1() {
    ImportIndustryBill(*this);
}

void Tfrm_Excel::ImportIndustrySubcontractBillEd2() {
    ImportIndustryBill(*this);
}

void Tfrm_Excel::ImportIndustrySubcontractBillOtherEd() {
    ImportIndustryBill(*this);
}

// ---- job 151 ----

namespace {

// A row whose quantity the bidder may revise: permitted type "0" or "1" and permitted quantity "0"
// (every added item).
bool QuantityRevisable(const TColumnGrid& grid, int r) {
    const std::string& type = grid.Cell(ColPermitType, r);
    return (type == "0" || type == "1") && grid.Cell(ColPermitQty, r) == "0";
}

} // namespace

void Tfrm_Excel::ValidateRevisableIndustrySubcontractBillSheet(TColumnGrid& grid, Tfrm_Progress& progress,
                                                               std::string& errorText,
                                                               TIndustryQuantitiesAhead* ahead,
                                                               TWriteBehind* behind) {
    const bool storingKind = Global.BidKind == "2" || Global.BidKind == "3";
    const morvane::xls::TSheet& sheet = xls_ZezaVev->Sheets().Items(0);
    TOtherQuantities others;
    TBillValidation validation{
        .DeclaredWidth = 32,
        .Before = LoadOtherQuantities(*dm_main.BidDb, sParam2, others, ahead),
        // Apart, as job 126's rules.
        .RowApart =
            [storingKind, &sheet, &others = std::as_const(others)](const TColumnGrid& grid, int r) {
                TIndustryRow v;
                v.Row = r;
                v.BidQty = TruncTo(3, StrToFloatDef0(grid.Cell(ColBidQty, r)));
                const bool revisable = QuantityRevisable(grid, r);
                const long double typed = sheet.ReadFloat(ColSubQty, r);
                if (revisable)
                    v.SubQty = TruncTo(3, typed);
                else if (grid.Cell(ColPermitQty, r) == "1")
                    v.SubQty = CutToDesignDecimals(TruncTo(4, typed), grid.Cell(ColOriQty, r));
                v.Prices = RowPrices(sheet, grid, r, 0);
                const bool checked = IsEditable(grid, r) || revisable;
                std::string e;
                if (checked) {
                    e = CheckPrices(sheet, r, false);
                    if (e.empty()) e = CheckRowBound(sheet, r, false, v);
                    if (e.empty()) e = CheckQuantityCell(sheet, r);
                    if (e.empty()) e = CheckTotalQuantity(v, sheet, others, "입찰수량");
                    if (e.empty()) e = CheckNegativeQuantity(v);
                }
                if (e.empty()) e = CheckIdentity(sheet, grid, r);
                if (e.empty() && checked && storingKind && v.SubQty > 0)
                    e = CheckSignRule(TSignRule::N, v.Prices, TSignWording::Subcontract);
                return Verdict(std::move(e), v);
            },
        .TableError = SubcontractGridError,
        .MaxWidth = 38,
        .Behind = behind,
    };
    RunBillValidation(grid, progress, errorText, ResultCode, validation);
}

void Tfrm_Excel::ImportRevisableIndustrySubcontractBill() {
    const TBillGridLayout table = RevisableIndustryBillStoredTable(sParam2);
    TBillImportJob road =
        IndustryImportRoad(*this, "하도급계약내역서", table,
                           RevisableIndustryBillSql(Global.EditionNo, true, sParam5), TBillOrder::OrderNo);
    auto ahead = std::make_shared<TIndustryQuantitiesAhead>();
    road.Own->WhileFetching = [this, ahead] { ahead->ReadFrom(dm_main.BidDb->FileName(), sParam2); };
    road.ValidatorWritingBehind = [this, ahead](TColumnGrid& grid, Tfrm_Progress& progress, std::string& error,
                                                TWriteBehind& behind) {
        ValidateRevisableIndustrySubcontractBillSheet(grid, progress, error, ahead.get(), &behind);
    };
    road.Own->Preliminary = [this](TSQLiteDatabase& db) { DeleteIndustryRows(db, sParam2, &sParam4); };
    road.Own->RowCondition = [this](const TColumnGrid& grid, int r) {
        return (IsEditable(grid, r) || QuantityRevisable(grid, r)) &&
               (Global.BidKind == "2" || Global.BidKind == "3");
    };
    RunBillImport(*this, road);
}
