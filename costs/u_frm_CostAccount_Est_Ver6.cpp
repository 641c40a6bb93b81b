/*
 * Builds the cost statement of the bid's edition into the grid cgrd_CostAccount_Tot from Bid_Info
 * and Bid_Detail in the host form's database, and hands the filled grid to a print report. The
 * constructor sets the grid columns, then runs FormCreate to read the bid header and FormActivate
 * to choose one of three builds. Each build makes its SQL, binds the part or part kind, and
 * FillGrid turns every result row into a grid line with its formula and rate texts. For bid kinds
 * "1" and "A1", FormActivate then compares two stored target-5 amounts, and
 * ApplyRoundingDifference moves the affected lines by one won. sbtn_PrintClick picks the report
 * layout with the same edition test as the build.
 */
#include "costs/u_frm_CostAccount_Est_Ver6.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "costs/CostStatementSql.h"
#include "costs/rpt_rpt_CostAccount.h"
#include "platform/NumberText.h"
#include "platform/SQLiteTable.h"

#include <cmath>
#include <memory>

using namespace morvane::costs;

namespace {

// One won in TAmountUnits, which count ten-thousandths of a won (see Currency), so 10000 units
// make a won.
constexpr TAmountUnits OneWon = 10000;

// The statement grid's columns and heads. The last two are ours: the part and item code of the
// one Bid_Detail row a line stands for, which the one-won correction writes.
const TGridColumn GridColumns[] = {{"qx_Name", "비목"},
                                   {"qx_TargetID2", "적용산식"},
                                   {"qx_Ratio2", "적용비율"},
                                   {"qx_JRate", "재료비율"},
                                   {"qx_TCost", "금액"},
                                   {"qx_DRate2", "합계액대비율"},
                                   {"qx_HRate", "상한비율"},
                                   {"qx_ETCost", "매입세제외금액"},
                                   {"qx_Memo", "비고"},
                                   {"qx_DetailCd", "적용대상"},
                                   {"qx_Pos", ""},
                                   {"qx_TargetID", ""},
                                   {"qx_Class", ""},
                                   {"qx_Ratio", ""},
                                   {"qx_DRate", ""},
                                   {"qx_Kind", ""},
                                   {"qx_COST", ""},
                                   {"SE_ORIFORM", ""},
                                   {"SE_STCOST", ""},
                                   {"qx_Sum", ""},
                                   {"qx_Remark", "비고"},
                                   {"qx_Spare", ""},
                                   {"qx_BpCd", ""},
                                   {"qx_StoreCd", ""}};

// Drops the leading character; an empty text is returned as it is, since substr(1) on an empty
// string would throw std::out_of_range.
std::string WithoutPrefix(const std::string& text) {
    return text.empty() ? text : text.substr(1);
}

std::string OrZero(const std::string& text) {
    return text.empty() ? "0" : text;
}

// A start at or past the end gives an empty piece instead of letting substr run past the text.
std::string Chars(const std::string& text, std::size_t from, std::size_t count) {
    return from >= text.size() ? std::string() : text.substr(from, count);
}

// The amount as the host's currency reads it: ten-thousandths of a won, halves away from zero.
TAmountUnits Currency(long double value) {
    return AmountUnits(value, THalves::AwayFromZero);
}

// A statement line's amount as it prints; an amount no format shows stops the build, naming its
// line.
std::string LineAmount(const std::string& name, const std::string& text) {
    try {
        return FormatAmount(AmountOfText(text));
    } catch (const EAmountRange& e) {
        throw EAmountRange(e, LineSubject(name, "금액"));
    }
}

} // namespace

// Example: "1234567890" gives "123 - 45 - 67890"; a five-character "12345" gives "123 - 45 - ",
// with the last piece empty.
std::string CostRegNoText(const std::string& coRegNo) {
    return Chars(coRegNo, 0, 3) + " - " + Chars(coRegNo, 3, 2) + " - " + Chars(coRegNo, 5, 5);
}

Tfrm_CostAccount_Est_Ver6::Tfrm_CostAccount_Est_Ver6(Tfrm_Excel& form) : FForm(form) {
    // Columns are copied from GridColumns in order, so ColumnIndex and ColumnByName find them by
    // their qx_ names; row 0 is the fixed heading row, and data rows start at 1.
    cgrd_CostAccount_Tot.SetColCount(static_cast<int>(std::size(GridColumns)));
    for (int c = 0; c < cgrd_CostAccount_Tot.ColCount(); ++c)
        cgrd_CostAccount_Tot.Column(c) = GridColumns[c];
    cgrd_CostAccount_Tot.FixedRows = 1;
    cgrd_CostAccount_Tot.SetRowCount(1);
    // FormCreate must run first, because the builds in FormActivate read ConDay and SectionCostEok
    // through TextContext.
    FormCreate();
    FormActivate();
}

std::string Tfrm_CostAccount_Est_Ver6::GetCell(const std::string& column, int row) const {
    const int col = cgrd_CostAccount_Tot.ColumnIndex(column);
    // A negative index means an unknown name; the sentinel text then never equals "5", "7", "H" or
    // a class code, so the tests in ApplyRoundingDifference find no match.
    return col < 0 ? "Error~!!" : cgrd_CostAccount_Tot.Cell(col, row);
}

void Tfrm_CostAccount_Est_Ver6::SetCell(const std::string& column, int row, const std::string& text) {
    cgrd_CostAccount_Tot.SetCell(cgrd_CostAccount_Tot.ColumnByName(column), row, text);
}

bool Tfrm_CostAccount_Est_Ver6::HasKindRows(const std::string& kind) {
    try {
        TSQLiteDatabase& db = *FForm.dm_main.BidDb;
        db.AddParamText(":BD_Kind", kind);
        const TSQLiteTable t =
            db.GetTable("SELECT COUNT(*) AS qx_RecCount FROM Bid_Detail WHERE BD_Kind = :BD_Kind");
        // An empty result, a count of zero or any std::exception from the query all give false.
        return !t.Eof() && StrToFloatDef0(t.FieldByName("qx_RecCount")) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool Tfrm_CostAccount_Est_Ver6::HasKind4Rows() {
    return HasKindRows("4");
}

bool Tfrm_CostAccount_Est_Ver6::HasKind5Rows() {
    return HasKindRows("5");
}

void Tfrm_CostAccount_Est_Ver6::FormCreate() {
    const TSQLiteTable info = FForm.dm_main.BidDb->GetTable("SELECT a.*, 0 CNT FROM Bid_Info a");
    // Without a Bid_Info row only BidName is cleared; CoName and RegNoText stay empty, and ConDay
    // and SectionCostEok stay 0.
    if (info.Eof()) {
        BidName.clear();
        return;
    }
    // ConDay is read only when BI_FileVer is at least 5; older files leave it 0.
    if (StrToFloatDef0(info.FieldByName("BI_FileVer")) >= 5)
        ConDay = StrToFloatDef0(info.FieldByName("BI_ConDay"));
    // Both only print.
    BidName = info.PrintedByName("BI_BidName");
    CoName = info.PrintedByName("BI_CoName");
    RegNoText = CostRegNoText(FForm.Global.CoRegNo);
    // The header cost is divided by 100,000,000: 2,500,000,000 becomes 25.
    SectionCostEok = StrToFloatDef0(info.FieldByName("BI_SECTIONCOST")) / 100000000.0L;
}

bool Tfrm_CostAccount_Est_Ver6::StoredTarget5(bool kindH, TAmountUnits& amount) {
    TSQLiteDatabase& db = *FForm.dm_main.BidDb;
    db.AddParamText(":BP_CD", FForm.dm_main.CostPartCd);
    // Takes the part's kind-6 row with BD_SumPQty 5 and the lowest BD_DetailCd, optionally only
    // among rows marked 'H'. amount is left untouched when no row matches.
    const TSQLiteTable t =
        db.GetTable(std::string("SELECT BD_TCost, BD_Name FROM Bid_Detail WHERE BP_Cd = :BP_CD AND "
                                "BD_Kind = '6' AND BD_SumPQty = 5") +
                    (kindH ? " AND BD_EstimateGJ = 'H'" : "") + " ORDER BY BD_DetailCd LIMIT 1");
    if (t.Eof()) return false;
    try {
        amount = Currency(AmountOfText(t.FieldByName("BD_TCost")));
    } catch (const EAmountRange& e) {
        throw EAmountRange(e, LineSubject(t.FieldByName("BD_Name"), "금액"));
    }
    return true;
}

void Tfrm_CostAccount_Est_Ver6::FormActivate() {
    const TGlobal& g = FForm.Global;
    // S, the 'H' row's amount, is read before the build and stays 0 when there is none.
    const bool corrects = g.BidKind == "1" || g.BidKind == "A1";
    TAmountUnits S = 0;
    if (corrects && !StoredTarget5(true, S)) S = 0;

    // One build: the statement only reads the database, so a second run gives the same grid.
    if (g.EditionNo == 13)
        BuildCostStatementBiren();
    else if ((g.EditionNo == 14 || g.EditionNo == 16) && g.JudgeWayType == 1)
        BuildCostStatementMergedMaterial();
    else
        BuildCostStatement();

    TAmountUnits T = 0;
    // T is the first target-5 row by item code of any kind; when that row is the 'H' row itself, T
    // equals S and delta stays 0. Example: T = 1,234,560,000 units (123,456 won) and S =
    // 1,234,570,000 give T + OneWon == S, so delta is +1. Any other gap leaves the grid as built.
    if (!corrects || !StoredTarget5(false, T)) return;
    int delta = 0;
    if (T + OneWon == S)
        delta = 1;
    else if (T - OneWon == S)
        delta = -1;
    if (delta == 0) return;

    TSQLiteDatabase& db = *FForm.dm_main.BidDb;
    // The Bid_Detail updates share one transaction. On any exception the database is rolled back
    // and the exception rethrown, while grid cells already changed keep their new text.
    db.BeginTransaction();
    try {
        ApplyRoundingDifference(delta);
        db.Commit();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

// Writes the won amount as a double into the current part's kind-6 row with that item code.
void Tfrm_CostAccount_Est_Ver6::UpdateDetailTCost(const std::string& detailCd, long double amount) {
    TSQLiteDatabase& db = *FForm.dm_main.BidDb;
    db.AddParamFloat(":p_TCost", static_cast<double>(amount));
    db.AddParamText(":p_BP_Cd", FForm.dm_main.CostPartCd);
    db.AddParamText(":p_BD_DetailCd", detailCd);
    db.ExecSQL("UPDATE Bid_Detail SET BD_TCost = :p_TCost WHERE BD_KIND = '6' AND BP_Cd = :p_BP_Cd AND "
               "BD_DetailCd = :p_BD_DetailCd");
}

void Tfrm_CostAccount_Est_Ver6::ApplyRoundingDifference(int delta) {
    const bool edition13 = FForm.Global.EditionNo == 13;
    // Contract-total lines are class "9" in edition 13 and "8" otherwise.
    const std::string contractClass = edition13 ? "9" : "8";
    const std::string& part = FForm.dm_main.CostPartCd;
    const int rows = cgrd_CostAccount_Tot.RowCount();
    // Starts below the heading row and skips to the first line at position "7". If no line has
    // that position, first equals rows and nothing changes.
    int first = 1;
    while (first < rows && GetCell("qx_Pos", first) != "7")
        ++first;
    for (int r = first; r < rows; ++r) {
        // A won more or less may carry a line past the range: the refusal names the line.
        try {
            const std::string bpCd = GetCell("qx_BpCd", r);
            if (GetCell("qx_TargetID", r) == "5" && GetCell("qx_Kind", r) != "H" &&
                (edition13 || bpCd == part)) {
                // Works in whole units: the cell is rounded to ten-thousandths and shifted by
                // delta*10000, so 50,000 won with delta +1 becomes 50,001.
                const TAmountUnits amount = Currency(StrToFloatDef0(GetCell("qx_TCost", r))) + delta * OneWon;
                SetCell("qx_TCost", r, FormatAmount(AmountOfUnits(amount)));
                // A grouped line of edition 13 is stored only when it stands for one row of the part.
                if (bpCd == part)
                    UpdateDetailTCost(GetCell("qx_StoreCd", r), StrToFloatDef0(GetCell("qx_TCost", r)));
            }
            // The contract total is moved by delta won in floating point and only in the grid; no
            // Bid_Detail row is written for it.
            if (GetCell("qx_Class", r) == contractClass)
                SetCell("qx_TCost", r, FormatAmount(StrToFloatDef0(GetCell("qx_TCost", r)) + delta));
        } catch (const EAmountRange& e) {
            throw EAmountRange(e, LineSubject(GetCell("qx_Name", r), "금액"));
        }
    }
}

// Gathers the values the formula and rate texts depend on.
TCostTextContext Tfrm_CostAccount_Est_Ver6::TextContext() const {
    const TGlobal& g = FForm.Global;
    return {g.EditionNo, g.BidKind, g.OrderOrgId, ConDay, SectionCostEok};
}

void Tfrm_CostAccount_Est_Ver6::FillGrid(TSQLiteTable& rows, TBuild build) {
    TColumnGrid& grid = cgrd_CostAccount_Tot;
    grid.Clear();
    // Result row n lands in grid row n+1, above which sits the heading row. Edition 13 keeps its
    // formula text only for an Excel export.
    grid.SetRowCount(rows.Count() + 1);
    const TCostTextContext context = TextContext();
    const bool keepFormula = build != TBuild::Edition13 || FForm.sParam4 == "ExcelExport";
    for (int r = 1; !rows.Eof(); rows.Next(), ++r) {
        const std::string name1 = rows.FieldByName("qx_Name1");
        SetCell("qx_Name", r, name1.empty() ? rows.FieldByName("qx_Name2") : name1);
        // An amount out of range throws EAmountRange naming the line and stops the fill with the
        // grid half filled.
        SetCell("qx_TCost", r, LineAmount(GetCell("qx_Name", r), rows.FieldByName("qx_TCost")));
        SetCell("qx_Pos", r, WithoutPrefix(rows.FieldByName("qx_Pos")));
        SetCell("qx_DetailCd", r, WithoutPrefix(rows.FieldByName("qx_DetailCd")));
        SetCell("qx_Class", r, WithoutPrefix(rows.FieldByName("qx_Class")));
        const std::string target = rows.FieldByName("qx_TargetID");
        // TargetID is stored as the number TargetOf gives, which ApplyRoundingDifference compares
        // with "5"; an empty target stays empty and line.Target becomes 0.
        SetCell("qx_TargetID", r, target.empty() ? std::string() : std::to_string(TargetOf(target)));
        SetCell("qx_Ratio", r, OrZero(rows.FieldByName("qx_Ratio")));
        SetCell("qx_Kind", r, rows.FieldByName("qx_kind"));
        SetCell("qx_BpCd", r, rows.FieldByName("qx_BpCd"));
        SetCell("qx_StoreCd", r, rows.FieldByName("qx_StoreCd"));

        TCostLine line;
        line.Target = target.empty() ? 0 : TargetOf(target);
        line.Ratio = GetCell("qx_Ratio", r);
        line.Kind = GetCell("qx_Kind", r);
        line.AddCost = rows.FieldByName("qx_COST");
        if (build == TBuild::Edition13) {
            SetCell("qx_JRate", r, OrZero(rows.FieldByName("qx_JRate")));
            SetCell("SE_ORIFORM", r, rows.FieldByName("SE_ORIFORM"));
            SetCell("SE_STCOST", r, rows.FieldByName("SE_STCOST"));
            if (keepFormula) SetCell("qx_TargetID2", r, Edition13FormulaText(context, line));
            // Edition-13 lines get no DRate and no rate text.
            continue;
        }
        SetCell("qx_DRate", r, OrZero(rows.FieldByName("qx_DRate")));
        line.DRate = GetCell("qx_DRate", r);
        if (build == TBuild::MergedMaterial) {
            SetCell("qx_TargetID2", r, MergedMaterialFormulaText(context, line));
            SetCell("qx_Ratio2", r, MergedMaterialRateText(line));
        } else {
            SetCell("qx_TargetID2", r, StandardFormulaText(context, line));
            SetCell("qx_Ratio2", r, StandardRateText(context, line));
        }
    }
}

void Tfrm_CostAccount_Est_Ver6::RunBuild(const std::string& sql, const std::string& param,
                                         const std::string& value, TBuild build) {
    TSQLiteDatabase& db = *FForm.dm_main.BidDb;
    db.AddParamText(param, value);
    TSQLiteTable rows = db.GetTable(sql);
    FillGrid(rows, build);
}

void Tfrm_CostAccount_Est_Ver6::BuildCostStatement() {
    RunBuild(StandardCostStatementSql(FForm.Global.EditionNo,
                                      [this](const std::string& k) { return HasKindRows(k); }),
             ":BP_CD", FForm.dm_main.CostPartCd, TBuild::Standard);
}

void Tfrm_CostAccount_Est_Ver6::BuildCostStatementMergedMaterial() {
    RunBuild(MergedMaterialCostStatementSql([this](const std::string& k) { return HasKindRows(k); }),
             ":BP_CD", FForm.dm_main.CostPartCd, TBuild::MergedMaterial);
}

void Tfrm_CostAccount_Est_Ver6::BuildCostStatementBiren() {
    // Edition 13 binds the part kind rather than the part code, so its lines may come from several
    // parts; this is why ApplyRoundingDifference checks qx_BpCd.
    RunBuild(Edition13CostStatementSql([this](const std::string& k) { return HasKindRows(k); }), ":PART_KIND",
             FForm.dm_main.CostPartKind, TBuild::Edition13);
}

void Tfrm_CostAccount_Est_Ver6::sbtn_PrintClick() {
    const int e = FForm.Global.EditionNo;
    const std::string bidder = "(" + RegNoText + "(" + CoName + "))";
    std::unique_ptr<TCostAccountReport> report;
    // This is the same edition test FormActivate uses, so the merged-material and edition-13 grids
    // print through the Biren layout. Editions 14 and 16 print the bidder text, e.g. "(123 - 45 -
    // 67890(name))", and the others print the fixed caption.
    if (e == 13 || ((e == 14 || e == 16) && FForm.Global.JudgeWayType == 1)) {
        report = std::make_unique<Trpt_CostAccount_Biren>();
        report->rpl_partname.Caption = e == 13 ? "( 입찰자용 )" : bidder;
    } else {
        report = std::make_unique<Trpt_CostAccount_Ver5>();
        report->rpl_partname.Caption = e == 14 || e == 16 ? bidder : "( 입찰자용 )";
    }
    report->CostGrid = &cgrd_CostAccount_Tot;
    report->BidName = BidName;
    report->EditionNo = e;
    // The report is owned here and destroyed when Preview returns; it only points at the grid.
    report->Preview();
}
