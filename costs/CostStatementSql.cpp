// The cost-statement statements (see CostStatementSql.h). Each statement is a UNION ALL of
// line groups; a line group is described by a TLine (its column expressions and the FROM,
// WHERE, GROUP BY and HAVING of its select) and rendered by one function, so the columns of
// every group stay in the same order.
#include "costs/CostStatementSql.h"

#include "data/CutProduct.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace morvane::costs {

namespace {

// Renders a parenthesised SQL list of quoted codes, such as {"0","7"} giving "('0','7')". The size
// test puts a comma before every entry but the first, and the codes are inserted as given.
std::string Kinds(std::initializer_list<const char*> kinds) {
    std::string out = "(";
    for (const char* k : kinds) {
        if (out.size() > 1) out += ",";
        out += "'" + std::string(k) + "'";
    }
    return out + ")";
}

// The sum of several parts: NULL when every part is NULL (nothing at all to sum), a NULL part
// counting 0 otherwise.
std::string NullSum(const std::vector<std::string>& parts) {
    std::string allNull, sum;
    for (const std::string& p : parts) {
        allNull += (allNull.empty() ? "" : " AND ") + p + " IS NULL";
        sum += (sum.empty() ? "" : " + ") + std::string("IFNULL(") + p + ", 0)";
    }
    // For parts a and b the text reads "(CASE WHEN a IS NULL AND b IS NULL THEN NULL ELSE
    // IFNULL(a, 0) + IFNULL(b, 0) END)", so callers must pass at least one part.
    return "(CASE WHEN " + allNull + " THEN NULL ELSE " + sum + " END)";
}

// These are scalar subqueries on the first row Bid_Info returns, and they are NULL when Bid_Info
// has no rows.
const std::string InfoHRate = "(SELECT BI_HRATE FROM Bid_Info LIMIT 1)";
const std::string InfoAddCost = "(SELECT BI_ADDCOST FROM Bid_Info LIMIT 1)";
const std::string ClassS = "BD_Class = 'S'";
// A row with no sundry position counts as below 6, and the positions are compared as text.
const std::string SundryBelow6 = "(BD_SundryPos < '6' OR BD_SundryPos IS NULL OR BD_SundryPos = '')";

// One line group of a statement.
struct TLine {
    // Pos, Class and Code have no default, so every line must set them. The other columns default
    // to the SQL text NULL, and Seq defaults to 0.
    std::string Pos, Class, Code;
    std::string Name1 = "NULL", Name2 = "NULL", TCost = "NULL";
    std::string Ratio = "NULL", Target = "NULL", DRate = "NULL", Memo = "NULL", Kind = "NULL";
    std::string HRate = "NULL", Cost = "NULL", OriForm = "NULL", StCost = "NULL";
    std::string BpCd = "NULL", StoreCd = "NULL", Seq = "0";
    // An empty clause is left out of the select, so a line with no From selects exactly one row.
    std::string From, Where, GroupBy, Having;
};

// Each clause is added only when its text is non-empty, and the clauses always come in SQL's
// required order.
std::string SelectTail(const TLine& l) {
    std::string s;
    if (!l.From.empty()) s += " FROM " + l.From;
    if (!l.Where.empty()) s += " WHERE " + l.Where;
    if (!l.GroupBy.empty()) s += " GROUP BY " + l.GroupBy;
    if (!l.Having.empty()) s += " HAVING " + l.Having;
    return s;
}

// Prepending 'a' makes every position, class and code a text value, so ORDER BY compares them as
// text; a position 4 becomes 'a4'.
std::string Prefixed(const std::string& expr) {
    return "'a' || (" + expr + ")";
}

// A calculator line: every column under its result name; rateColumn names the second rate
// (qx_DRate, or qx_JRate in edition 13).
std::string CalculatorSelect(const TLine& l, const std::string& rateColumn) {
    // UNION ALL matches columns by position and takes its result names from the first select, so
    // every line must pass through this one column order.
    return "SELECT " + Prefixed(l.Code) + " AS qx_DetailCd, " + Prefixed(l.Pos) + " AS qx_Pos, " + l.Name1 +
           " AS qx_Name1, " + l.Name2 + " AS qx_Name2, " + l.TCost + " AS qx_TCost, " + Prefixed(l.Class) +
           " AS qx_Class, " + l.Ratio + " AS qx_Ratio, " + l.Target + " AS qx_TargetID, " + l.DRate + " AS " +
           rateColumn + ", " + l.Memo + " AS qx_Memo, " + l.Kind + " AS qx_kind, " + l.HRate +
           " AS qx_HRate, " + l.Cost + " AS qx_COST, " + l.OriForm + " AS SE_ORIFORM, " + l.StCost +
           " AS SE_STCOST, " + l.BpCd + " AS qx_BpCd, " + l.StoreCd + " AS qx_StoreCd, " + l.Seq +
           " AS qx_Seq" + SelectTail(l);
}

// Joins the selects with UNION ALL, so duplicate rows from different lines are all kept.
std::string UnionOf(const std::vector<std::string>& selects) {
    std::string out;
    for (const std::string& s : selects)
        out += (out.empty() ? "" : " UNION ALL ") + s;
    return out;
}

// ---- the sums a statement is built from ----

// The sums of one statement, gathered while its lines are made. Each sum is one aggregate of a
// single pass over its table (the bill rows, the added rows, the added quantities joined with
// their items), held in a materialized CTE: however many lines use the sums, a statement reads
// each table once for all of them.
class TSumPass {
public:
    // A source's value indexes FAggregates, Names and Tables, so the order of the three must stay
    // in step.
    enum TSource { Detail, Added, AddQty };

    // The SQL expression reading an aggregate of a source; the same aggregate is kept once.
    std::string Add(TSource source, const std::string& aggregate) {
        // Add looks for identical aggregate text by a linear search, and an aggregate's list index
        // becomes its column name. The first Detail aggregate gives "(SELECT s0 FROM sum_detail)",
        // and adding the same text again returns that expression without adding a column.
        auto& list = FAggregates[source];
        std::size_t i = 0;
        while (i < list.size() && list[i] != aggregate)
            ++i;
        if (i == list.size()) list.push_back(aggregate);
        return "(SELECT s" + std::to_string(i) + " FROM " + Names[source] + ")";
    }

    // "WITH ... " for the sources used, or nothing.
    std::string With() const {
        // With renders one CTE per source used, such as "WITH sum_detail AS MATERIALIZED (SELECT
        // SUM(...) AS s0 FROM Bid_Detail), sum_added AS ...". It must be read after every line has
        // registered its sums, or the later columns would be missing from their CTE.
        std::string out;
        for (int source = 0; source < 3; ++source) {
            const auto& list = FAggregates[source];
            if (list.empty()) continue;
            std::string columns;
            for (std::size_t i = 0; i < list.size(); ++i)
                columns += (i ? ", " : "") + list[i] + " AS s" + std::to_string(i);
            out += (out.empty() ? "WITH " : ", ") + std::string(Names[source]) + " AS MATERIALIZED (SELECT " +
                   columns + " FROM " + Tables[source] + ")";
        }
        return out.empty() ? out : out + " ";
    }

private:
    // Each CTE aggregates its whole table with no WHERE, so any row condition must sit inside the
    // aggregate itself.
    static constexpr const char* Names[] = {"sum_detail", "sum_added", "sum_addqty"};
    // The AddQty source is a join, and its q and d aliases are the names that the AddQty
    // aggregates refer to.
    static constexpr const char* Tables[] = {
        "Bid_Detail", "BID_DETAILADD",
        "BID_DETAILADDQTY q JOIN Bid_Detail d ON d.BP_Cd = q.BP_Cd AND d.BD_DetailCd = q.BD_DetailCd"};
    // There is one list of aggregate texts per source, and a text's position is the number in its
    // sN column name.
    std::vector<std::string> FAggregates[3];
};

// The pass of the statement being made; each statement function opens one for its lines.
TSumPass* CurrentPass = nullptr;

// Constructing a scope points CurrentPass at its own pass, and destroying it resets CurrentPass to
// null. Every sum helper dereferences CurrentPass, so a statement function must open a scope
// before building lines and must call With() before the scope ends.
class TPassScope {
public:
    TPassScope() { CurrentPass = &Pass; }
    ~TPassScope() { CurrentPass = nullptr; }
    TSumPass Pass;
};

// Rows that fail the condition yield NULL, which SUM skips. When no row matches, SUM is NULL,
// which NullSum then treats as nothing to sum.
std::string DetailSum(const std::string& column, const std::string& where) {
    return CurrentPass->Add(TSumPass::Detail, "SUM(CASE WHEN " + where + " THEN " + column + " END)");
}

// Sums the column over every BID_DETAILADD row, with no condition.
std::string AddedSum(const std::string& column) {
    return CurrentPass->Add(TSumPass::Added, "SUM(" + column + ")");
}

// The added quantities' products with one price, each made whole.
std::string AddQtySum(const std::string& price) {
    // The d. prefix names the Bid_Detail side of the AddQty join, where the price columns live.
    return CurrentPass->Add(TSumPass::AddQty, "SUM(" + CutProduct("q.BD_ADDQTY", "d." + price) + ")");
}

// The added quantities' three whole products, summed per row.
std::string AddQtyTotalExpr() {
    // This stays a bare per-row expression so that edition 13 can wrap it in its own CASE before
    // summing.
    return "IFNULL(" + CutProduct("q.BD_ADDQTY", "d.BD_MPrice") + ", 0) + IFNULL(" +
           CutProduct("q.BD_ADDQTY", "d.BD_LPrice") + ", 0) + IFNULL(" +
           CutProduct("q.BD_ADDQTY", "d.BD_EPrice") + ", 0)";
}

// Registers the per-row total of all three products as one AddQty column.
std::string AddQtyTotal() {
    return CurrentPass->Add(TSumPass::AddQty, "SUM(" + AddQtyTotalExpr() + ")");
}

// The three arrays are indexed alike (0 material, 1 labour, 2 expenses), so their entries must
// stay aligned.
const char* const CostColumns[] = {"BD_MCost", "BD_LCost", "BD_ECost"};
const char* const AddedColumns[] = {"BDA_MCost", "BDA_LCost", "BDA_ECost"};
const char* const PriceColumns[] = {"BD_MPrice", "BD_LPrice", "BD_EPrice"};

// Direct sum of material (0), labour (1) or expenses (2) over the Bid_Detail rows of a condition.
std::vector<std::string> DirectParts(int which, const std::string& where) {
    // The which argument indexes the column arrays unchecked, so it must be 0, 1 or 2.
    const auto w = static_cast<std::size_t>(which);
    // The parts are the conditioned detail cost, every added row's cost, and the added quantities
    // priced at the matching price column.
    return {DetailSum(CostColumns[w], where), AddedSum(AddedColumns[w]), AddQtySum(PriceColumns[w])};
}

std::string Direct(int which, const std::string& where) {
    return NullSum(DirectParts(which, where));
}

// These are the total-cost counterparts of DirectParts: BD_TCost under the condition, every
// BDA_TCost, and the three-price added-quantity total.
std::vector<std::string> AmountParts(const std::string& where) {
    return {DetailSum("BD_TCost", where), AddedSum("BDA_TCost"), AddQtyTotal()};
}

std::string AmountTotal(const std::string& where) {
    return NullSum(AmountParts(where));
}

std::string KindIn(std::initializer_list<const char*> kinds) {
    return "BD_Kind IN " + Kinds(kinds);
}

// The parentheses keep an OR inside cond from escaping the class test, so "(BD_Class = 'S' AND (a
// OR b))" still requires class S.
std::string SClass(const std::string& cond) {
    return "(" + ClassS + " AND " + cond + ")";
}

// Values {a,b,c} give "CASE ML_Num WHEN 1 THEN a WHEN 2 THEN b WHEN 3 THEN c END", and any other
// ML_Num gives NULL. The lines that use it select the matching QX_Loop rows, one output row per
// value.
std::string CaseByLoop(const std::vector<std::string>& values) {
    std::string out = "CASE ML_Num";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += " WHEN " + std::to_string(i + 1) + " THEN " + values[i];
    return out + " END";
}

// Doubles each single quote to make a SQL text literal, so it's becomes 'it''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// ---- the lines the standard and merged-material statements share ----

// The part's sundry and rate items of groups 1 to 3, one line each.
TLine PartSundryItems() {
    // Of the shared lines, only this one restricts rows to :BP_CD, so any statement that uses it
    // needs that parameter bound.
    TLine l;
    l.Pos = l.Class = "d.BD_SundryPos";
    l.Code = "d.BD_DetailCd";
    l.Name2 = "d.BD_Name";
    l.TCost = "d.BD_TCost";
    // NULLIF turns a zero quantity or rate into NULL, which the bidder rate text then shows as
    // empty.
    l.Ratio = "NULLIF(d.BD_Qty, 0)";
    l.Target = "d.BD_SumPQty";
    l.DRate = "NULLIF(d.BD_DRate, 0)";
    l.Memo = "d.BD_Memo";
    l.Kind = "d.BD_EstimateGJ";
    l.HRate = InfoHRate;
    l.Cost = InfoAddCost;
    l.BpCd = "d.BP_Cd";
    l.StoreCd = "d.BD_DetailCd";
    l.From = "Bid_Detail d";
    l.Where = "d.BP_Cd = :BP_CD AND d.BD_Class = 'S' AND d.BD_Kind = '6' AND d.BD_SundryPos IN ('1','2','3')";
    return l;
}

// Items computed on the net construction cost, one line per name over every part.
TLine NetCostItems() {
    // The rows are grouped by name across every bidder, so one line sums a same-named item from
    // all parts.
    TLine l;
    l.Pos = "'4'";
    l.Class = "'4'";
    l.Code = "MAX(d.BD_DetailCd)";
    l.Name2 = "d.BD_Name";
    l.TCost = "SUM(d.BD_TCost)";
    l.Ratio = "NULLIF(MAX(d.BD_Qty), 0)";
    l.Target = "MAX(d.BD_SumPQty)";
    l.DRate = "NULLIF(MAX(d.BD_DRate), 0)";
    l.Memo = "MAX(d.BD_Memo)";
    l.Kind = "MAX(d.BD_EstimateGJ)";
    // A bidder and stored code are given only when the group has a single row, so an item found in
    // two parts gets NULL for both.
    l.BpCd = "CASE WHEN COUNT(*) = 1 THEN MAX(d.BP_Cd) END";
    l.StoreCd = "CASE WHEN COUNT(*) = 1 THEN MAX(d.BD_DetailCd) END";
    l.From = "Bid_Detail d";
    l.Where = "d.BD_Level = 1 AND d.BD_SundryPos = '4'";
    l.GroupBy = "d.BD_Name";
    return l;
}

// Items computed on the grand total: every such row of every part, one line each.
TLine GrandTotalItems() {
    // Starts from the part sundry line and replaces its condition, which drops the :BP_CD, class
    // and kind tests. It reads level-1 position-6 rows, shows them at position 7, and clears the
    // Bid_Info columns.
    TLine l = PartSundryItems();
    l.Pos = l.Class = "'7'";
    l.Where = "d.BD_Level = 1 AND d.BD_SundryPos = '6'";
    l.HRate = l.Cost = "NULL";
    return l;
}

// A line of a fixed label with one amount, kept only when the amount is above 0.
TLine PositiveLine(const std::string& pos, const std::string& cls, const std::string& code,
                   const std::string& label, const std::string& amount) {
    // The amount is computed once as v in a one-row subquery. WHERE v > 0 drops the line when the
    // amount is 0, negative or NULL.
    TLine l;
    l.Pos = pos, l.Class = cls, l.Code = code;
    l.Name1 = Quoted(label);
    l.TCost = "v";
    l.From = "(SELECT " + amount + " AS v)";
    l.Where = "v > 0";
    return l;
}

// With no FROM the line always yields exactly one row, even when the amount is NULL.
TLine FixedLine(const std::string& pos, const std::string& cls, const std::string& code,
                const std::string& label, const std::string& amount) {
    TLine l;
    l.Pos = pos, l.Class = cls, l.Code = code;
    l.Name1 = Quoted(label);
    l.TCost = amount;
    return l;
}

// The kind rows kept out of the rates (position 5), when the bid holds such rows at all.
void AddExcludedKinds(std::vector<TLine>& lines, const THasKindRows& hasKind) {
    const std::pair<const char*, const char*> kinds[] = {{"4", "미확정설계공종(PS)"},
                                                         {"5", "제요율적용제외공종"}};
    int cls = 5;
    for (const auto& [kind, label] : kinds) {
        if (hasKind(kind)) {
            TLine l = FixedLine("'5'", "'" + std::to_string(cls) + "'", "'0'", label,
                                DetailSum("BD_TCost", ClassS + " AND BD_Kind = '" + kind + "'"));
            l.Kind = Quoted(kind);
            lines.push_back(l);
        }
        ++cls;
    }
}

// The select aggregates Bid_Part without GROUP BY, so it always gives one row. The label follows
// the trimmed type, and any other type gives ''. An empty partWhere means every part is read.
TLine GovSupplyLine(const std::string& pos, const std::string& label0, const std::string& label1,
                    const std::string& partWhere) {
    TLine l;
    l.Pos = l.Class = pos;
    l.Code = "'_'";
    l.Name1 = "CASE TRIM(MAX(BP_GOVSUPP_TYPE)) WHEN '0' THEN " + Quoted(label0) + " WHEN '1' THEN " +
              Quoted(label1) + " ELSE '' END";
    l.TCost = "SUM(BP_GovSupp)";
    l.From = "Bid_Part";
    l.Where = partWhere;
    return l;
}

// ---- the standard statement's editions ----

struct TEditionKinds {
    // Direct, Net and Total hold list text from Kinds, ready to follow "BD_Kind IN ".
    std::string Direct, Net, Total;
    std::string Gov0, Gov1;
    std::string ContractLabel = "[도급비계]";
};

const std::string Gov5[] = {"[지급자재(부가가치세별도)]", "[지급자재(부가가치세포함)]"};
const std::string Gov10[] = {"[도급자설치 관급자재대(부가가치세별도)]",
                             "[도급자설치 관급자재대(부가가치세포함)]"};
const std::string Gov14[] = {"[사급자재대(부가가치세별도)]", "[사급자재대(부가가치세포함)]"};

// Any edition number not listed falls to the default. The standard statement maps 14 and 16 to 17
// before calling, so the 14 case is reached only from the merged-material statement.
TEditionKinds EditionKinds(int edition) {
    const std::string d5 = Kinds({"0", "7", "11", "17"});
    switch (edition) {
    case 5:
        return {d5, d5, Kinds({"0", "4", "5", "6", "7"}), Gov5[0], Gov5[1]};
    case 10:
        return {d5, d5, Kinds({"0", "4", "5", "6", "7", "8", "9", "10"}), Gov10[0], Gov10[1]};
    case 11:
        return {d5, Kinds({"0", "7", "11", "17", "9", "12"}),
                Kinds({"0", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "18"}),
                Gov10[0], Gov10[1]};
    case 14:
    case 16:
    case 17:
        return {Kinds({"0", "7", "17"}),
                Kinds({"0", "7", "9", "17"}),
                Kinds({"0", "4", "5", "6", "7", "9", "10", "17"}),
                Gov14[0],
                Gov14[1],
                "[도급금액]"};
    case 15:
        return {d5, Kinds({"0", "7", "11", "17", "9"}), Kinds({"0", "4", "5", "6", "7", "9", "10"}), Gov5[0],
                Gov5[1]};
    default:
        return {d5, d5, Kinds({"0", "4", "5", "6", "7", "11", "17"}), Gov10[0], Gov10[1]};
    }
}

// Sums BD_TCost over class-S rows of one kind, and the kind is inserted as given.
std::string KindSum(const char* kind) {
    return DetailSum("BD_TCost", ClassS + " AND BD_Kind = '" + kind + "'");
}

// Kind lines of one class at a position, one per kind present, with their labels.
TLine KindLines(const std::string& pos, const std::string& cls, const std::string& code,
                std::initializer_list<std::pair<const char*, const char*>> kinds) {
    // Grouping by BD_Kind over just the listed kinds gives one row per kind that has rows, and a
    // kind without rows yields no line. Seq casts the kind to an integer, so kind 9 sorts before
    // kind 12.
    TLine l;
    l.Pos = pos, l.Class = cls, l.Code = code;
    std::string names = "CASE BD_Kind", list = "(";
    for (const auto& [kind, label] : kinds) {
        names += " WHEN '" + std::string(kind) + "' THEN " + Quoted(label);
        list += (list.size() > 1 ? "," : "") + std::string("'") + kind + "'";
    }
    l.Name1 = names + " END";
    l.TCost = "SUM(BD_TCost)";
    l.Kind = "BD_Kind";
    // A text Seq would put '12' before '9'.
    l.Seq = "CAST(BD_Kind AS INTEGER)";
    l.From = "Bid_Detail";
    l.Where = ClassS + " AND BD_Kind IN " + list + ")";
    l.GroupBy = "BD_Kind";
    return l;
}

// Every aggregate was registered while the lines' expressions were built, so by this point With()
// lists them all.
std::string OrderedCalculator(const std::vector<TLine>& lines, const std::string& rateColumn,
                              const std::string& order) {
    std::vector<std::string> selects;
    for (const TLine& l : lines)
        selects.push_back(CalculatorSelect(l, rateColumn));
    return CurrentPass->With() + "SELECT * FROM (" + UnionOf(selects) + ") ORDER BY " + order;
}

// All four columns are text after Prefixed, so they sort as text.
const std::string StandardOrder = "qx_Pos, qx_Class, qx_DetailCd, qx_Seq";

} // namespace

// Formats a number with %.15g, so 12.50 shows as 12.5 and 3.0 as 3.
std::string GeneralNumberSql(const std::string& expr) {
    return "printf('%.15g', CAST(" + expr + " AS REAL))";
}

std::string StandardCostStatementSql(int editionNo, const THasKindRows& hasKind) {
    // The scope must be opened before any line is built, since every sum helper uses the current
    // pass.
    const TPassScope scope;
    // An editionNo of 16 becomes 17, which then takes edition 17's kind lists and its branches
    // below.
    const int edition = (editionNo == 14 || editionNo == 16) ? 17 : editionNo;
    const TEditionKinds k = EditionKinds(edition);
    const std::string direct = SClass("BD_Kind IN " + k.Direct);
    std::vector<TLine> lines;

    // These three QX_Loop rows carry the material, labour and expenses items, positioned by their
    // own ML_Num.
    TLine items;
    items.Pos = "ML_Num", items.Class = "0", items.Code = "'0'";
    items.Name1 = "CASE ML_Num WHEN 1 THEN '직접재료비' WHEN 2 THEN '직접노무비' ELSE '산출경비' END";
    items.TCost = CaseByLoop({Direct(0, direct), Direct(1, direct), Direct(2, direct)});
    items.From = "QX_Loop";
    items.Where = "ML_Num BETWEEN 1 AND 3";
    lines.push_back(items);
    lines.push_back(PartSundryItems());

    // Position 3's additions: the safety (and quality) cost lines and their share of the subtotal.
    std::string pos3Extra;
    // pos3Extra is the amount the third subtotal gains. Edition 17 uses PositiveLine and so hides
    // a zero safety cost, while edition 15 uses FixedLine and always shows it. Both KindSum("9")
    // calls share one aggregate because Add removes duplicates.
    if (edition == 11) {
        lines.push_back(
            KindLines("'3'", "'3'", "'999999999'", {{"9", "안전관리비"}, {"12", "품질시험및관리비"}}));
        pos3Extra = DetailSum("IFNULL(BD_MCost, 0) + IFNULL(BD_LCost, 0) + IFNULL(BD_ECost, 0)",
                              SClass(KindIn({"9", "12"})));
    } else if (edition == 17) {
        lines.push_back(PositiveLine("'3'", "'3'", "'999999999'", "안전관리비", KindSum("9")));
        pos3Extra = KindSum("9");
    } else if (edition == 15) {
        lines.push_back(FixedLine("'3'", "'3'", "'999999999'", "안전관리비", KindSum("9")));
        pos3Extra = KindSum("9");
    }

    TLine sub;
    sub.Pos = sub.Class = "ML_Num", sub.Code = "'s'";
    sub.Name1 = "'[소 계]'";
    std::vector<std::string> subs;
    // The subtotal for group p is its direct cost plus the sundry rows at position p+1, and the
    // third also takes pos3Extra. For p=1 that is direct labour plus position '2' sundry rows.
    for (int p = 0; p < 3; ++p) {
        std::vector<std::string> parts = DirectParts(p, direct);
        parts.push_back(DetailSum(
            "BD_TCost", SClass("BD_Kind = '6' AND BD_SundryPos = '" + std::to_string(p + 1) + "'")));
        if (p == 2 && !pos3Extra.empty()) parts.push_back(pos3Extra);
        subs.push_back(NullSum(parts));
    }
    sub.TCost = CaseByLoop(subs);
    sub.From = "QX_Loop";
    sub.Where = "ML_Num BETWEEN 1 AND 3";
    lines.push_back(sub);

    // Position 3 class 4 sums the net kinds together with the sundry rows below position 4.
    lines.push_back(FixedLine(
        "'3'", "'4'", "'s'", "[계]",
        AmountTotal(SClass("(BD_Kind IN " + k.Net + " OR (BD_Kind = '6' AND BD_SundryPos < '4'))"))));
    lines.push_back(NetCostItems());
    if (edition == 17 || edition == 15)
        lines.push_back(FixedLine("'4'", "'4'", "'999999999'", "TAB", KindSum("10")));

    AddExcludedKinds(lines, hasKind);
    // Edition 10 adds one line per present kind among 8, 9 and 10. Seq takes the bare kind as an
    // integer literal, so the lines order numerically within position 5.
    if (edition == 10) {
        const std::pair<const char*, const char*> extra[] = {
            {"8", "TAB"}, {"9", "설치-완제품비"}, {"10", "임목폐기물"}};
        for (const auto& [kind, label] : extra)
            if (hasKind(kind)) {
                TLine l = FixedLine("'5'", "'5'", "'0'", label, KindSum(kind));
                l.Kind = Quoted(kind);
                l.Seq = kind;
                lines.push_back(l);
            }
    } else if (edition == 11) {
        // Here KindLines drops absent kinds itself, so hasKind is not consulted.
        lines.push_back(KindLines("'5'", "'5'", "'0'",
                                  {{"10", "TAB"},
                                   {"13", "사급자재비"},
                                   {"14", "PS공사"},
                                   {"15", "폐기물처리비"},
                                   {"16", "지정폐기물처리비"},
                                   {"18", "안전관리비"}}));
    }

    // The grand total leaves out sundry rows at position 6 or above, while the contract line below
    // uses the same kinds with no sundry filter.
    lines.push_back(FixedLine("'6'", "'7'", "'s'", "[총합계]",
                              AmountTotal(SClass("BD_Kind IN " + k.Total + " AND " + SundryBelow6))));
    lines.push_back(GrandTotalItems());
    lines.push_back(
        FixedLine("'8'", "'8'", "'s'", k.ContractLabel, AmountTotal(SClass("BD_Kind IN " + k.Total))));
    // An empty condition means the supply is summed over every part.
    lines.push_back(GovSupplyLine("'9'", k.Gov0, k.Gov1, ""));
    return OrderedCalculator(lines, "qx_DRate", StandardOrder);
}

// The direct and net kind lists come from edition 14, while the total list is this statement's
// own.
std::string MergedMaterialCostStatementSql(const THasKindRows& hasKind) {
    const TPassScope scope;
    const TEditionKinds k = EditionKinds(14);
    const std::string direct = SClass("BD_Kind IN " + k.Direct);
    const std::string total = Kinds({"0", "4", "5", "6", "7", "9", "17"});
    std::vector<TLine> lines;

    // Direct material and machinery expenses make one item when the stored header's judge-way
    // type reads "1" as text, as the subcontract cost sheet decides; a type stored otherwise
    // ("01", " 1") keeps the three items, machinery expenses last.
    const std::string two = "(SELECT BI_JUDGEWAYTYPE FROM Bid_Info LIMIT 1) = '1'";
    TLine items;
    items.Pos = "'2'", items.Class = "'0'", items.Code = "'0'";
    items.Name1 =
        "CASE ML_Num WHEN 1 THEN CASE WHEN " + two +
        " THEN '직접재료비+기계경비' ELSE '직접재료비' END WHEN 2 THEN '직접노무비' ELSE '기계경비' END";
    // In the merged case the first item sums material and expenses, and the third row is left out
    // by the WHERE below.
    items.TCost =
        CaseByLoop({"CASE WHEN " + two + " THEN " + NullSum({Direct(0, direct), Direct(2, direct)}) +
                        " ELSE " + Direct(0, direct) + " END",
                    Direct(1, direct), Direct(2, direct)});
    items.Seq = "ML_Num";
    items.From = "QX_Loop";
    // When the type reads '1' only rows 1 and 2 remain, giving a merged material item and labour.
    items.Where = "ML_Num BETWEEN 1 AND 2 OR (ML_Num = 3 AND NOT " + two + ")";
    lines.push_back(items);
    lines.push_back(PartSundryItems());

    // HAVING drops the safety line when its sum is zero, negative or NULL.
    TLine safety = KindLines("'3'", "'3'", "'999999999'", {{"9", "안전관리비"}});
    safety.Having = "SUM(BD_TCost) > 0";
    lines.push_back(safety);

    // Repeated calls for one position return the same column, because Add removes duplicate
    // aggregates.
    auto sundrySum = [](int pos) {
        return DetailSum("BD_TCost",
                         SClass("BD_Kind = '6' AND BD_SundryPos = '" + std::to_string(pos) + "'"));
    };
    TLine sub;
    sub.Pos = sub.Class = "ML_Num", sub.Code = "'s'";
    sub.Name1 = "'[소 계]'";
    // Group 1 is position-1 sundry, group 2 is all three direct costs plus position-2 sundry, and
    // group 3 is position-3 sundry plus the kind-9 safety cost.
    sub.TCost = CaseByLoop({NullSum({sundrySum(1)}),
                            NullSum({Direct(0, direct), Direct(1, direct), Direct(2, direct), sundrySum(2)}),
                            NullSum({sundrySum(3), KindSum("9")})});
    sub.From = "QX_Loop";
    // Groups 1 and 3 hold only sundry rows: their subtotals stand when such rows exist.
    sub.Where =
        "ML_Num = 2 OR (ML_Num IN (1, 3) AND EXISTS (SELECT 1 FROM Bid_Detail WHERE BD_Class = 'S' AND "
        "BD_Kind = '6' AND BD_SundryPos = CAST(ML_Num AS TEXT)))";
    // A group whose subtotal is NULL can still appear here, because the FixedLine-style selection
    // does not test amounts.
    lines.push_back(sub);

    lines.push_back(FixedLine(
        "'3'", "'4'", "'s'", "[계]",
        AmountTotal(SClass("(BD_Kind IN " + k.Net + " OR (BD_Kind = '6' AND BD_SundryPos < '4'))"))));
    lines.push_back(NetCostItems());
    // Position 5 lines are added only for kinds the bid holds.
    AddExcludedKinds(lines, hasKind);
    lines.push_back(FixedLine("'6'", "'7'", "'s'", "[총합계]",
                              AmountTotal(SClass("BD_Kind IN " + total + " AND " + SundryBelow6))));
    lines.push_back(GrandTotalItems());
    lines.push_back(FixedLine("'8'", "'8'", "'s'", "[도급금액]", AmountTotal(SClass("BD_Kind IN " + total))));
    lines.push_back(GovSupplyLine("'9'", k.Gov0, k.Gov1, ""));
    return OrderedCalculator(lines, "qx_DRate", StandardOrder);
}

// ---- edition 13: one part kind, or every part for "Z" ----

namespace {

// :PART_KIND picks one part kind, and 'Z' selects every part, so these statements need :PART_KIND
// bound.
const std::string PartKindParts = "(BP_PARTKIND = :PART_KIND OR :PART_KIND = 'Z')";

// For alias "d." this gives "(d.BD_PARTCD = :PART_KIND OR (:PART_KIND = 'Z' AND d.BD_PARTCD IN
// (SELECT BP_PARTKIND FROM Bid_Part)))". Under 'Z', rows whose part code matches no part kind are
// left out.
std::string DetailFilter(const std::string& alias) {
    return "(" + alias + "BD_PARTCD = :PART_KIND OR (:PART_KIND = 'Z' AND " + alias +
           "BD_PARTCD IN (SELECT BP_PARTKIND FROM Bid_Part)))";
}

// The part filter goes inside the aggregate's CASE, so filtered sums still share one pass over
// Bid_Detail.
std::string DetailSum13(const std::string& column, const std::string& where) {
    return DetailSum(column, "(" + where + ") AND " + DetailFilter(""));
}

// Added rows count only when their bidder belongs to a part selected by :PART_KIND.
std::string AddedSum13(const std::string& column) {
    return CurrentPass->Add(TSumPass::Added, "SUM(CASE WHEN BP_Cd IN (SELECT BP_CD FROM Bid_Part WHERE " +
                                                 PartKindParts + ") THEN " + column + " END)");
}

// The part filter tests the joined detail row, so an added quantity follows its item's part.
std::string AddQtySum13(const std::string& expr) {
    return CurrentPass->Add(TSumPass::AddQty,
                            "SUM(CASE WHEN " + DetailFilter("d.") + " THEN " + expr + " END)");
}

// Direct rows of edition 13 make each added-quantity product whole after adding 0.5.
std::vector<std::string> DirectParts13(int which, bool plusHalf) {
    // The half and whole calls differ only in the added-quantity aggregate, so each cost kind has
    // two AddQty columns but shares its detail and added columns.
    const auto w = static_cast<std::size_t>(which);
    const std::string product = "q.BD_ADDQTY * d." + std::string(PriceColumns[w]);
    return {DetailSum13(CostColumns[w], SClass(KindIn({"0", "7"}))), AddedSum13(AddedColumns[w]),
            AddQtySum13(CutProduct(plusHalf ? product + " + 0.5" : product))};
}

// All three parts are part-filtered, which matches AmountTotal for a single part kind.
std::string AmountTotal13(const std::string& where) {
    return NullSum({DetailSum13("BD_TCost", where), AddedSum13("BDA_TCost"), AddQtySum13(AddQtyTotalExpr())});
}

std::string SafetySum13() {
    return DetailSum13("BD_TCost", SClass(KindIn({"9", "12", "17"})));
}

// Only sundry rows whose BD_CALCYN is 'N' are counted.
std::string SundrySum13(int pos) {
    return DetailSum13("BD_TCost", SClass("BD_Kind = '6' AND BD_SundryPos = '" + std::to_string(pos) +
                                          "' AND BD_CALCYN = 'N'"));
}

// Item code of a grouped line: for the whole bid the same-named item of the main part.
std::string GroupCode13() {
    // Under 'Z', a grouped line takes the code of the main part's same-named kind-6 item, which is
    // NULL when the main part has none. Otherwise it takes the group's largest code.
    return "CASE WHEN :PART_KIND = 'Z' THEN (SELECT MAX(m.BD_DetailCd) FROM Bid_Detail m WHERE m.BP_Cd = "
           "(SELECT BI_MainBP_Cd FROM Bid_Info LIMIT 1) AND m.BD_Kind = '6' AND m.BD_Name = d.BD_Name) ELSE "
           "MAX(d.BD_DetailCd) END";
}

// Under 'Z' a line spans parts, so it gets no original form or standard cost. The bidder and
// stored codes stand only for single-row groups.
void SetDesignColumns13(TLine& l) {
    l.OriForm = "CASE WHEN :PART_KIND = 'Z' THEN NULL ELSE MAX(d.BD_ORIFORM) END";
    l.StCost = "CASE WHEN :PART_KIND = 'Z' THEN NULL ELSE MAX(d.BD_TSPRICE) END";
    l.BpCd = "CASE WHEN COUNT(*) = 1 THEN MAX(d.BP_Cd) END";
    l.StoreCd = "CASE WHEN COUNT(*) = 1 THEN MAX(d.BD_DetailCd) END";
}

} // namespace

std::string Edition13CostStatementSql(const THasKindRows& hasKind) {
    const TPassScope scope;
    std::vector<TLine> lines;

    // The half parts feed the item rows and the whole parts feed the subtotal.
    std::vector<std::string> half[3], whole[3];
    for (int w = 0; w < 3; ++w) {
        half[w] = DirectParts13(w, true);
        whole[w] = DirectParts13(w, false);
    }
    // Row 3 shows expenses together with the safety and quality costs, while row 4 repeats
    // expenses without them.
    std::vector<std::string> e = half[2];
    e.push_back(SafetySum13());

    TLine items;
    items.Pos = "'2'", items.Class = "'0'", items.Code = "'0'";
    items.Name1 =
        "CASE ML_Num WHEN 1 THEN '직접재료비' WHEN 2 THEN '직접노무비' WHEN 3 THEN '직접공사경비' ELSE "
        "'    직접공사경비(건설공사안전관리비, 품질관리비제외)' END";
    // Kind is set to ML_Num so that the edition's CAST(qx_kind AS INTEGER) ordering keeps rows 1
    // to 4 in order.
    items.TCost = CaseByLoop({NullSum(half[0]), NullSum(half[1]), NullSum(e), NullSum(half[2])});
    items.Kind = "ML_Num";
    items.From = "QX_Loop";
    items.Where = "ML_Num BETWEEN 1 AND 4";
    lines.push_back(items);

    TLine safety = KindLines(
        "'2'", "'0'", "'0'",
        {{"9", "    건설공사안전관리비I"}, {"12", "    건설공사안전관리비II"}, {"17", "    품질관리비"}});
    // KindLines' WHERE ends with a closing parenthesis, so an appended AND condition applies to
    // the whole test.
    safety.Where += " AND " + DetailFilter("");
    lines.push_back(safety);

    TLine sundry;
    sundry.Pos = sundry.Class = "d.BD_SundryPos";
    sundry.Code = GroupCode13();
    sundry.Name2 = "d.BD_Name";
    sundry.TCost = "SUM(d.BD_TCost)";
    sundry.Ratio = "NULLIF(MAX(d.BD_Qty), 0)";
    sundry.Target = "MAX(d.BD_SumPQty)";
    sundry.DRate = "NULLIF(MAX(d.SE_JRate), 0)";
    sundry.Kind = "MAX(d.BD_EstimateGJ)";
    sundry.HRate = InfoHRate;
    sundry.Cost = InfoAddCost;
    SetDesignColumns13(sundry);
    sundry.From = "Bid_Detail d";
    // Sundry lines keep only rows whose BD_CALCYN is 'N' in the selected parts, grouped per
    // position and name.
    sundry.Where = "d.BD_Class = 'S' AND d.BD_Kind = '6' AND d.BD_SundryPos IN ('1','2','3') AND d.BD_CALCYN "
                   "= 'N' AND " +
                   DetailFilter("d.");
    sundry.GroupBy = "d.BD_SundryPos, d.BD_Name";
    // A guarantee fee on the section cost stands only when the parts have a section cost.
    sundry.Having =
        "(IFNULL(MAX(d.BD_SumPQty), 0) <> 6 OR IFNULL((SELECT SUM(BI_SECTIONCOST) FROM Bid_Part WHERE " +
        PartKindParts + "), 0) > 0)";
    lines.push_back(sundry);

    // The subtotal of group 2 is the whole direct parts of all three kinds, plus the safety sums
    // and the position-2 sundry rows.
    std::vector<std::string> sub2 = whole[0];
    sub2.insert(sub2.end(), whole[1].begin(), whole[1].end());
    sub2.insert(sub2.end(), whole[2].begin(), whole[2].end());
    sub2.push_back(SafetySum13());
    sub2.push_back(SundrySum13(2));
    TLine sub;
    sub.Pos = sub.Class = "ML_Num", sub.Code = "'s'";
    sub.Name1 = "'[소 계]'";
    sub.TCost = CaseByLoop({NullSum({SundrySum13(1)}), NullSum(sub2), NullSum({SundrySum13(3)})});
    sub.From = "QX_Loop";
    sub.Where = "ML_Num BETWEEN 1 AND 3";
    lines.push_back(sub);

    lines.push_back(FixedLine("'3'", "'4'", "'s'", "[직접공사비+간접공사비 합계]",
                              AmountTotal13(SClass("(" + KindIn({"0", "7", "9", "12", "17"}) +
                                                   " OR (BD_Kind = '6' AND BD_SundryPos < '4'))"))));

    // This line reads like NetCostItems but is part-filtered and uses SE_JRate as its second rate.
    TLine net;
    net.Pos = net.Class = "'4'";
    net.Code = "MAX(d.BD_DetailCd)";
    net.Name2 = "d.BD_Name";
    net.TCost = "SUM(d.BD_TCost)";
    net.Ratio = "NULLIF(MAX(d.BD_Qty), 0)";
    net.Target = "MAX(d.BD_SumPQty)";
    net.DRate = "NULLIF(MAX(d.SE_JRate), 0)";
    net.Memo = "MAX(d.BD_Memo)";
    net.Kind = "MAX(d.BD_EstimateGJ)";
    SetDesignColumns13(net);
    net.From = "Bid_Detail d";
    net.Where = "d.BD_Level = 1 AND d.BD_SundryPos = '4' AND " + DetailFilter("d.");
    net.GroupBy = "d.BD_Name";
    lines.push_back(net);
    // The service line appears only when the kind-13 sum is above 0.
    lines.push_back(PositiveLine("'4'", "'4'", "'999999999'", "TAB용역비",
                                 DetailSum13("BD_TCost", SClass("BD_Kind = '13'"))));

    // These are the excluded-kind lines with the part filter, and they follow the same
    // kind-to-class rule as AddExcludedKinds.
    const std::pair<const char*, const char*> excluded[] = {{"4", "미확정설계공종(PS)"},
                                                            {"5", "제요율적용제외공종"}};
    int cls = 5;
    for (const auto& [kind, label] : excluded) {
        if (hasKind(kind)) {
            TLine l = FixedLine("'5'", "'" + std::to_string(cls) + "'", "'0'", label,
                                DetailSum13("BD_TCost", SClass("BD_Kind = '" + std::string(kind) + "'")));
            l.Kind = Quoted(kind);
            lines.push_back(l);
        }
        ++cls;
    }

    // The 'N' test applies only to sundry rows below position 6, while rows with no position count
    // as they are. The same text is reused below, so it adds no extra aggregate.
    const std::string grandTotal = AmountTotal13(SClass(
        KindIn({"0", "4", "5", "6", "7", "9", "12", "13", "17"}) +
        " AND ((BD_SundryPos < '6' AND BD_CALCYN = 'N') OR BD_SundryPos IS NULL OR BD_SundryPos = '')"));
    lines.push_back(FixedLine("'6'", "'7'", "'s'", "[총합계(도급공사비)]", grandTotal));

    TLine rated;
    // A group shows at position 8 when its largest estimate code is 'H', and at position 7
    // otherwise.
    rated.Pos = rated.Class = "CASE WHEN MAX(d.BD_EstimateGJ) = 'H' THEN '8' ELSE '7' END";
    rated.Code = GroupCode13();
    rated.Name2 = "d.BD_Name";
    rated.TCost = "SUM(d.BD_TCost)";
    rated.Ratio = "NULLIF(MAX(d.BD_Qty), 0)";
    rated.Target = "MAX(d.BD_SumPQty)";
    rated.DRate = "NULLIF(MAX(d.BD_DRate), 0)";
    rated.Kind = "MAX(d.BD_EstimateGJ)";
    SetDesignColumns13(rated);
    rated.From = "Bid_Detail d";
    rated.Where = "d.BD_Level = 1 AND d.BD_SundryPos = '6' AND " + DetailFilter("d.");
    rated.GroupBy = "d.BD_SundryPos, d.BD_Name";
    // Insurance on supplied material stands only when the parts hold supplied material.
    rated.Having =
        "(IFNULL(MAX(d.BD_EstimateGJ), '') <> 'C' OR :PART_KIND = 'Z' OR EXISTS (SELECT 1 FROM Bid_Part "
        "WHERE BP_PARTKIND = :PART_KIND AND BP_GOVSUPP > 0))";
    lines.push_back(rated);

    // The construction total adds the level-1 position-6 rows with code 'C' to the grand total.
    lines.push_back(
        FixedLine("'7'", "'8'", "'s'", "[공사비합계(도급공사비+공사손해보험료)]",
                  NullSum({grandTotal, DetailSum13("BD_TCost", "BD_Level = 1 AND BD_SundryPos = '6' AND "
                                                               "BD_EstimateGJ = 'C'")})));
    // The contract amount counts sundry rows by their 'N' flag alone, whatever their position.
    lines.push_back(FixedLine("'9'", "'9'", "'s'", "[도급금액(공사비합계+부가가치세)]",
                              AmountTotal13(SClass("(" + KindIn({"0", "4", "5", "7", "9", "12", "13", "17"}) +
                                                   " OR (BD_Kind = '6' AND BD_CALCYN = 'N'))"))));
    // This position makes the integer ordering below necessary, since as text 'a10' would sort
    // before 'a2'.
    lines.push_back(GovSupplyLine("'10'", "[도급자설치 사급자재대(부가세제외)]",
                                  "[도급자설치 사급자재대(부가세포함)]", PartKindParts));
    // SUBSTR drops the 'a' prefix, so positions compare as integers, putting 9 before 10.
    return OrderedCalculator(
        lines, "qx_JRate",
        "CAST(SUBSTR(qx_Pos, 2) AS INTEGER), qx_Class, qx_DetailCd, CAST(qx_kind AS INTEGER), qx_Seq");
}

// ---- the bidder statements ----

namespace {

// The rules hold each variant's kind conditions and its switches for the bidder lines.
struct TBidderRules {
    // Kind conditions of the sums.
    std::string Direct, NetCost, GrandTotal, Contract;
    // NetCostEmpty replaces the net cost with ''. NewReg adds the BID_DETAILNEWREG sums, and
    // SecondRate appends the second rate in parentheses. VatNeedsRate restricts the VAT formula to
    // lines with a rate, and Ed4Supply selects the supplied-material block.
    bool NetCostEmpty = false;
    bool NewReg = false;
    bool SecondRate = false;
    std::string Formula4, Formula10, Formula11, Formula12, Formula15;
    bool VatNeedsRate = false;
    bool Ed4Supply = false;
};

TBidderRules RulesOf(TBidderStatement v) {
    // p selects rows outside the kinds 0, 4, 5, 6 and 7 whose bd_npermitqty is '0', with no class
    // test of its own.
    const std::string p = "(BD_Kind NOT IN ('0','4','5','6','7') AND bd_npermitqty = '0')";
    const std::string s = ClassS;
    TBidderRules r;
    r.Direct = SClass(KindIn({"0", "7"}));
    r.NetCost = SClass("(" + KindIn({"0", "7"}) + " OR (BD_Kind = '6' AND BD_SundryPos < '4'))");
    r.GrandTotal = SClass(KindIn({"0", "4", "5", "6", "7"}) + " AND " + SundryBelow6);
    r.Contract = SClass(KindIn({"0", "4", "5", "6", "7"}));
    r.Formula4 = "재료비+직접노무비+산출경비의 ";
    r.Formula10 = r.Formula11 = "공사이행보증서발급수수료 계상";
    r.Formula12 = "산업안전보건관리비 계상";
    // Default keeps the base rules set above.
    switch (v) {
    case TBidderStatement::Default:
        break;
    case TBidderStatement::Ed4:
        r.SecondRate = r.VatNeedsRate = r.Ed4Supply = true;
        r.Formula4 = "직접공사비의";
        r.Formula11 = "정기안전점검비 계상";
        r.Formula12 = "";
        r.Formula15 = "공사이행보증서발급수수료 계상";
        break;
    case TBidderStatement::ForAccount:
    case TBidderStatement::Ed3:
        r.SecondRate = r.VatNeedsRate = true;
        r.Formula4 = "직접공사비합계액의";
        r.Formula11 = v == TBidderStatement::Ed3 ? "물량내역서 금액 이상" : "물량내역서금액 이상";
        r.Formula12 = "공사이행보증서발급수수료 계상";
        r.Contract = "(" + SClass(KindIn({"0", "4", "5", "6", "7"})) + " OR " + p + ")";
        if (v == TBidderStatement::ForAccount) {
            // For accounts p is wrapped in the class test, while Ed3 below adds it beside the
            // class test.
            r.Direct = SClass("(" + KindIn({"0", "7"}) + " OR " + p + ")");
            r.NetCostEmpty = true;
            r.GrandTotal =
                SClass(SundryBelow6 + " AND (" + KindIn({"0", "4", "5", "6", "7"}) + " OR " + p + ")");
        } else {
            r.NewReg = true;
            r.Direct = "(" + SClass(KindIn({"0", "7"})) + " OR " + p + ")";
            r.NetCost = "(" + KindIn({"0", "7"}) + " OR " + SClass("BD_Kind = '6' AND BD_SundryPos < '4'") +
                        " OR " + p + ")";
            r.GrandTotal =
                "(" + SClass(KindIn({"0", "4", "5", "6", "7"}) + " AND " + SundryBelow6) + " OR " + p + ")";
        }
        break;
    }
    return r;
}

// This is a plain scalar subquery over every BID_DETAILNEWREG row, outside the pass, so each use
// reads that table again.
std::string NewRegSum(const std::string& column) {
    return "(SELECT SUM(" + column + ") FROM BID_DETAILNEWREG)";
}

// With NewReg the new-registration cost of the same kind joins the direct parts.
std::string BidderDirect(const TBidderRules& r, int which) {
    std::vector<std::string> parts = DirectParts(which, r.Direct);
    if (r.NewReg) parts.push_back(NewRegSum(CostColumns[static_cast<std::size_t>(which)]));
    return NullSum(parts);
}

std::string BidderAmount(const TBidderRules& r, const std::string& where) {
    std::vector<std::string> parts = AmountParts(where);
    if (r.NewReg) parts.push_back(NewRegSum("BD_TCost"));
    return NullSum(parts);
}

// The formula text of a line from its target, name and rate.
std::string BidderFormula(const TBidderRules& r, const std::string& target, const std::string& name,
                          const std::string& rate) {
    // Casting the target to REAL makes '4' and 4 match alike. A line whose Name2 is NULL never
    // matches the VAT name.
    const std::string t = "CAST(" + target + " AS REAL)";
    const std::string vat =
        name + " = '매입부가가치세'" + (r.VatNeedsRate ? " AND " + rate + " IS NOT NULL" : "");
    // The first WHEN wins, so target 4 and the VAT line share Formula4.
    std::string out = "CASE WHEN " + t + " = 4 OR (" + vat + ") THEN " + Quoted(r.Formula4);
    const std::pair<int, std::string> texts[] = {
        {1, "노무비의"},          {2, "직접노무비의"}, {3, "산업안전보건관리비 계상"},
        {5, "총합계의"},          {6, "재료비의"},     {7, "고정금액"},
        {8, "재료비 + 노무비의"}, {9, "순공사원가의"}, {10, r.Formula10},
        {11, r.Formula11},        {12, r.Formula12},   {15, r.Formula15}};
    // Texts left empty are skipped, so targets such as 12 in Ed4 fall through to ''.
    for (const auto& [id, text] : texts)
        if (!text.empty()) out += " WHEN " + t + " = " + std::to_string(id) + " THEN " + Quoted(text);
    return out + " ELSE '' END";
}

// A rate of 12.5 with a second rate of 3 gives '12.5%(3)' when SecondRate is set, and a NULL rate
// gives an empty first part.
std::string BidderRate(const TBidderRules& r, const std::string& rate, const std::string& drate) {
    std::string out =
        "(CASE WHEN " + rate + " IS NULL THEN '' ELSE " + GeneralNumberSql(rate) + " || '%' END)";
    if (r.SecondRate)
        out += " || (CASE WHEN " + drate + " IS NULL THEN '' ELSE '(' || " + GeneralNumberSql(drate) +
               " || ')' END)";
    return out;
}

// Name1 and Name2 are joined with NULL read as '', and QX_TARGETID holds formula text. The design
// and code columns of the calculator are not selected.
std::string BidderSelect(const TBidderRules& r, const TLine& l) {
    const std::string name = "IFNULL(" + l.Name1 + ", '') || IFNULL(" + l.Name2 + ", '')";
    return "SELECT " + Prefixed(l.Code) + " AS QX_DETAILCD, " + Prefixed(l.Pos) + " AS QX_POS, " + name +
           " AS QX_WONNAME, " + l.TCost + " AS QX_TCOST, " + Prefixed(l.Class) + " AS QX_CLASS, " +
           BidderRate(r, l.Ratio, l.DRate) + " AS QX_RATIO, " + BidderFormula(r, l.Target, l.Name2, l.Ratio) +
           " AS QX_TARGETID, " + l.DRate + " AS QX_DRATE, " + l.Memo + " AS QX_MEMO, " + l.Kind +
           " AS QX_KIND, " + l.HRate + " AS QX_HRATE, " + l.Cost + " AS QX_COST, " + l.Seq + " AS QX_SEQ" +
           SelectTail(l);
}

} // namespace

std::string BidderCostStatementSql(TBidderStatement variant) {
    const TPassScope scope;
    const TBidderRules r = RulesOf(variant);
    std::vector<TLine> lines;

    // When NetCostEmpty is set the net cost line carries '' rather than NULL, so the outer filter
    // keeps it.
    lines.push_back(
        FixedLine("'0'", "'4'", "'s'", "순공사원가", r.NetCostEmpty ? "''" : BidderAmount(r, r.NetCost)));

    // The class is set to '' so that a heading's 'a' sorts before its items' 'a0'.
    TLine title;
    title.Pos = "ML_Num", title.Class = "''", title.Code = "'s'";
    title.Name1 = "CASE ML_Num WHEN 1 THEN ' 재료비' WHEN 2 THEN ' 노무비' ELSE ' 경비' END";
    std::vector<std::string> subs;
    for (int p = 0; p < 3; ++p)
        subs.push_back(
            NullSum({BidderDirect(r, p), DetailSum("BD_TCost", SClass("BD_Kind = '6' AND BD_SundryPos = '" +
                                                                      std::to_string(p + 1) + "'"))}));
    title.TCost = CaseByLoop(subs);
    title.From = "QX_Loop";
    title.Where = "ML_Num BETWEEN 1 AND 3";
    lines.push_back(title);

    // The items copy the heading's loop and positions and change only the class, code, names and
    // sums.
    TLine items = title;
    items.Class = "0", items.Code = "'0'";
    items.Name1 = "CASE ML_Num WHEN 1 THEN ' 직접재료비' WHEN 2 THEN ' 직접노무비' ELSE ' 산출경비' END";
    items.TCost = CaseByLoop({BidderDirect(r, 0), BidderDirect(r, 1), BidderDirect(r, 2)});
    lines.push_back(items);

    TLine sundry = PartSundryItems();
    // Name1 is a single space, so the joined name is indented.
    sundry.Name1 = "' '";
    lines.push_back(sundry);
    lines.push_back(NetCostItems());
    // These lines are added whether or not the kind is present, and a NULL sum is removed by the
    // outer filter.
    lines.push_back(FixedLine("'5'", "'5'", "'0'", "미확정설계공종(PS)", KindSum("4")));
    lines.back().Kind = "'4'";
    lines.push_back(FixedLine("'5'", "'6'", "'0'", "제요율적용제외공종", KindSum("5")));
    lines.back().Kind = "'5'";
    lines.push_back(FixedLine("'6'", "'7'", "'s'", "[총합계]", BidderAmount(r, r.GrandTotal)));
    lines.push_back(GrandTotalItems());
    lines.push_back(FixedLine("'8'", "'8'", "'s'", "[도급비계]", BidderAmount(r, r.Contract)));

    if (!r.Ed4Supply) {
        lines.push_back(GovSupplyLine("'9'", Gov10[0], Gov10[1], ""));
    } else {
        const std::string supplyInfo = "SE_DES = '지급자재비'";
        const std::string both = "SUM(IFNULL(BP_GOVSUPP, 0) + IFNULL(BP_GOVSUPP2, 0))";
        // The total adds the contract parts, the non-supply sundry-info costs and both supply
        // columns of every part.
        std::vector<std::string> total = AmountParts(r.Contract);
        total.push_back("(SELECT SUM(SE_TCOST) FROM BID_SUNDRYINFO WHERE NOT (" + supplyInfo + "))");
        total.push_back("(SELECT " + both + " FROM Bid_Part)");
        // The position compares as text, so 'a90' sorts after 'a9' and this line follows the
        // supply lines.
        lines.push_back(FixedLine("'90'", "'8'", "'s'", "[총공사비계]", NullSum(total)));

        // The supply lines take the largest supply-info level as their class, and that class is
        // NULL when there is no such row.
        const std::string level = "(SELECT MAX(SE_LEVEL) FROM BID_SUNDRYINFO WHERE " + supplyInfo + ")";
        TLine supply;
        supply.Pos = "'9'", supply.Class = level, supply.Code = "'_1'";
        supply.Name1 =
            "CASE TRIM(MAX(BP_GOVSUPP_TYPE)) WHEN '0' THEN '[지급자재비(부가가치세포함)]' WHEN '1' THEN "
            "'[지급자재비부가가치세포함)]' ELSE '' END";
        supply.TCost = both;
        supply.From = "Bid_Part";
        lines.push_back(supply);
        // The same line is reused with a new code, name and sum, giving three rows '_1', '_2' and
        // '_3' in code order.
        supply.Code = "'_2'", supply.Name1 = "' 지급자재비(설치도)'", supply.TCost = "SUM(BP_GOVSUPP)";
        lines.push_back(supply);
        supply.Code = "'_3'", supply.Name1 = "' 지급자재비(납품도)'", supply.TCost = "SUM(BP_GOVSUPP2)";
        lines.push_back(supply);

        // There is one row per sundry-info row other than supply, and target 7 picks formula text
        // 7.
        TLine other;
        other.Pos = "'9'", other.Class = "SE_LEVEL", other.Code = "'_'";
        other.Name2 = "SE_DES";
        other.TCost = "SE_TCOST";
        other.Target = "7";
        other.From = "BID_SUNDRYINFO";
        other.Where = "NOT (" + supplyInfo + ")";
        lines.push_back(other);
    }

    std::vector<std::string> selects;
    for (const TLine& l : lines)
        selects.push_back(BidderSelect(r, l));
    // Lines whose amount is NULL, such as absent kinds, are dropped. QX_SEQ is used only for
    // ordering and is not returned.
    return CurrentPass->With() +
           "SELECT QX_DETAILCD, QX_POS, QX_WONNAME, QX_TCOST, QX_CLASS, QX_RATIO, QX_TARGETID, QX_DRATE, "
           "QX_MEMO, "
           "QX_KIND, QX_HRATE, QX_COST FROM (" +
           UnionOf(selects) + ") WHERE QX_TCOST IS NOT NULL ORDER BY QX_POS, QX_CLASS, QX_DETAILCD, QX_SEQ";
}

} // namespace morvane::costs
