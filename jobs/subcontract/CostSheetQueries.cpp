/*
 * Builds, as one SQLite statement, the rows of an industry's subcontract cost sheet for one bill
 * part, in three query kinds (plain, with survey, revisable). SubcontractCostCalcSql picks a sheet
 * form and a wording list from the kind and the edition. It puts CommonTables' WITH clause of
 * item, cost and one-row sum tables before a select over Lines' union. That select names the
 * output columns and orders rows by position, class, code and sequence. Every union branch comes
 * from Line, so all share one column order. The Tdm_main getters bind :BP_CD and :INDUSTRY and run
 * the text on BidDb.
 */
#include "jobs/subcontract/CostSheetQueries.h"

#include "data/CutProduct.h"
#include "data/u_dm_main.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace morvane::subcontract {

namespace {

// How the lines of an edition are named and placed.
enum class TSheetForm {
    Basic,
    Ed10,         // the lines of bill kinds 8 to 10 after L5; those kinds are no direct costs
    Ed13,         // direct lines at position 2, the estimated-price line, "[하도급금액]" at 9
    // Editions 14 and 16 of judge-way type 1: direct lines at position 2, two of them (material
    // with expense, labour) when the stored header's BI_JUDGEWAYTYPE is "1", else three. The
    // statement reads the header itself, so both forms are one text.
    Ed14Type1,
};

// These two forms put all direct lines at position 2 and carry the line number in the kind column;
// the others put line n at position n.
bool DirectAtTwo(TSheetForm f) {
    return f == TSheetForm::Ed13 || f == TSheetForm::Ed14Type1;
}

// Sum of what is present: NULL only when every part is NULL.
std::string Present(std::initializer_list<std::string> parts) {
    // For {"D.M", "D.E"} this gives (CASE WHEN (D.M) IS NULL AND (D.E) IS NULL THEN NULL ELSE
    // IFNULL(D.M, 0) + IFNULL(D.E, 0) END); with D.M 5 and D.E NULL the result is 5.
    std::string allNull, sum;
    for (const std::string& p : parts) {
        allNull += (allNull.empty() ? "" : " AND ") + ("(" + p + ") IS NULL");
        sum += (sum.empty() ? "" : " + ") + ("IFNULL(" + p + ", 0)");
    }
    return "(CASE WHEN " + allNull + " THEN NULL ELSE " + sum + " END)";
}

// 0 for what is missing.
std::string Zeroed(std::initializer_list<std::string> parts) {
    // Unlike Present, the result is never NULL: every part NULL gives 0.
    std::string sum;
    for (const std::string& p : parts)
        sum += (sum.empty() ? "" : " + ") + ("IFNULL(" + p + ", 0)");
    return "(" + sum + ")";
}

// The wording of a basis identifier (compared as a number) in a list, for bill row b.
std::string Wording(char list) {
    // List 0 gives an empty wording on every row; 'A' to 'D' index the four-entry tables below as
    // 0 to 3.
    if (list == 0) return "''";
    const int i = list - 'A';
    const char* basis4[] = {"직접공사비의", "재료비+직접노무비+산출경비의", "직접공사비합계액의",
                            "재료비+직접노무비+산출경비의"};
    const char* basis3[] = {"산업안전보건관리비 계상", "산업안전보건관리비 계상",
                            "ⓐ와 ⓑ*1.2를 비교후 적은금액 적용", "산업안전보건관리비 계상"};
    const char* basis11[] = {"공사이행보증서발급수수료 계상", "공사이행보증서발급수수료 계상", "물량내역서 금액 이상",
                             "공사이행보증서발급수수료 계상"};
    const char* basis12[] = {"", "(순공사원가+관급자재비/1.1)*요율", "공사이행보증서발급수수료 계상", ""};
    const char* basis13[] = {"", "공사손해보험료 계상", "", ""};
    // BD_SumPQty is cast to REAL, so a stored '4' matches the WHEN for 4.
    const std::string basis = "CAST(b.BD_SumPQty AS REAL)";
    auto when = [&](const std::string& n, const char* text) {
        return " WHEN " + basis + " = " + n + " THEN '" + text + "'";
    };
    // Basis 4 is tested before the name, so in lists A and B a 매입부가가치세 row with basis 4 keeps the
    // basis-4 text, while one with basis 1 gets 직접공사비의. A basis outside 1 to 13 gives ''.
    std::string sql = "(CASE" + when("4", basis4[i]);
    if (list == 'A' || list == 'B') sql += " WHEN b.BD_Name = '매입부가가치세' THEN '직접공사비의'";
    sql += when("1", "노무비의") + when("2", "직접노무비의") + when("3", basis3[i]) + when("5", "총합계의") +
           when("6", "재료비의") + when("7", "고정금액") + when("8", "재료비 + 노무비의") + when("9", "순공사원가의") +
           when("10", "공사이행보증서발급수수료 계상") + when("11", basis11[i]) + when("12", basis12[i]) +
           when("13", basis13[i]) + " ELSE '' END)";
    return sql;
}

TSheetForm FormOf(TCostSheetQuery query, int editionNo, int judgeWayType) {
    // Only the with-survey query has edition forms. Example: with survey, edition 14 and judge-way
    // type 2 fall through to Basic.
    if (query != TCostSheetQuery::WithSurvey) return TSheetForm::Basic;
    if (editionNo == 10) return TSheetForm::Ed10;
    if (editionNo == 13) return TSheetForm::Ed13;
    if ((editionNo == 14 || editionNo == 16) && judgeWayType == 1) return TSheetForm::Ed14Type1;
    return TSheetForm::Basic;
}

// Read inside the statement from one Bid_Info row and compared with the text '1', so the line
// count follows the stored header, not the judgeWayType argument.
const char* kTwoDirectLines = "(SELECT BI_JUDGEWAYTYPE FROM Bid_Info LIMIT 1) = '1'";

// The common tables: P the industry's part-spec items with their bill rows, C the industry's
// cost rows with the bill rows of their code (any part), D the direct items' sums, V the
// surveyed direct costs, and the single-row sums of the totals.
std::string CommonTables(TCostSheetQuery query, TSheetForm form, char list) {
    // Revisable prices come from the Bid_Detail row when one exists, else from BID_DETAILNEWREG;
    // kind likewise, and HB is true when either row exists.
    const bool revisable = query == TCostSheetQuery::Revisable;
    auto price = [&](char kind) {
        const std::string p = std::string("BD_") + kind + "Price";
        return revisable ? "CASE WHEN b.rowid IS NOT NULL THEN b." + p + " ELSE n." + p + " END" : "b." + p;
    };
    // The LEFT JOIN keeps part items that have no bill row, with HB false, so the sums below can
    // filter on HB. Each item's amount is CutProduct of its quantity (0 when NULL) and its unit
    // price.
    std::string sql =
        "WITH P AS (SELECT g.BD_Qty AS Q, " + std::string(revisable ? "IFNULL(b.BD_Kind, n.BD_Kind)" : "b.BD_Kind") +
        " AS K, b.BD_Class AS C, " +
        (revisable ? "(b.rowid IS NOT NULL OR n.rowid IS NOT NULL)" : "(b.rowid IS NOT NULL)") + " AS HB, " +
        CutProduct("IFNULL(g.BD_Qty, 0)", price('M')) + " AS M, " + CutProduct("IFNULL(g.BD_Qty, 0)", price('L')) +
        " AS L, " + CutProduct("IFNULL(g.BD_Qty, 0)", price('E')) +
        " AS E, g.BD_SUBMCOST AS SM, g.BD_SUBLCOST AS SL, g.BD_SUBECOST AS SE, g.BD_SUBTCOST AS ST "
        "FROM BID_INDUSTRYPARTSPEC g LEFT JOIN Bid_Detail b ON b.BP_Cd = g.BP_CD AND b.BD_DetailCd = "
        "g.BD_DETAILCD " +
        (revisable ? "LEFT JOIN BID_DETAILNEWREG n ON n.BP_Cd = g.BP_CD AND n.BD_DetailCd = g.BD_DETAILCD " : "") +
        "WHERE g.BD_INDUSTRYCODE = :INDUSTRY),\n";
    // A cost row is matched to the bill rows of its code, whatever their part.
    sql += "C AS (SELECT b.BP_Cd AS BP, b.BD_DetailCd AS CD, b.BD_SundryPos AS POS, b.BD_Name AS NM, b.BD_Kind AS "
           "K, b.BD_Class AS CL, b.BD_Level AS LV, CASE WHEN IFNULL(b.BD_Qty, 0) = 0 THEN '' ELSE b.BD_Qty END AS "
           "RT, CASE WHEN IFNULL(b.BD_DRate, 0) = 0 THEN '' ELSE b.BD_DRate END AS DR, " +
           Wording(list) +
           " AS WD, IFNULL(b.BD_EstimateGJ, '') AS KL, a.BC_TCOST AS T, a.BC_SUBTCOST AS ST, a.BC_SURCOST AS SV "
           "FROM BID_COSTACOUNT a JOIN Bid_Detail b ON b.BD_DetailCd = a.BD_DETAILCD WHERE a.BD_INDUSTRYCODE = "
           ":INDUSTRY),\n";

    // total "1" keeps every P row, so K6 counts all part items whatever their kind or bill row.
    // withBill is P.HB except in revisable, where it takes every row.
    std::string direct, sheet, total = "1", withBill = "P.HB";
    switch (query) {
    case TCostSheetQuery::Plain:
        direct = "IFNULL(P.Q, 0) <> 0";
        sheet = "1";
        break;
    // Example: with survey, edition 10, sheet drops rows without a bill row and kinds 4, 5, 8, 9
    // and 10, and direct also needs a nonzero quantity. In plain, sheet is "1", so K4 sums the
    // same rows as K6.
    case TCostSheetQuery::WithSurvey:
        sheet = std::string("P.HB AND IFNULL(P.K, '') NOT IN ('4', '5'") +
                (form == TSheetForm::Ed10 ? ", '8', '9', '10')" : ")");
        direct = "IFNULL(P.Q, 0) <> 0 AND " + sheet;
        break;
    case TCostSheetQuery::Revisable:
        sheet = "P.HB";
        direct = "IFNULL(P.Q, 0) <> 0 AND P.HB";
        withBill = "1";
        break;
    }
    // Each sum is a one-row table. With no matching P row the SUMs are NULL and N is 0, which the
    // survey columns test through D.N.
    auto sums = [](const std::string& name, const std::string& where) {
        return name +
               " AS (SELECT SUM(M) AS M, SUM(L) AS L, SUM(E) AS E, SUM(SM) AS SM, SUM(SL) AS SL, SUM(SE) AS SE, "
               "SUM(ST) AS ST, COUNT(*) AS N FROM P WHERE " +
               where + "),\n";
    };
    sql += sums("D", direct) + sums("K4", sheet) + sums("K6", total) + sums("K8", withBill);
    // Each V column reads one BID_INDUSTRYINVERST row of the industry; with no such row all four
    // are NULL.
    const std::string inv = "FROM BID_INDUSTRYINVERST WHERE BD_INDUSTRYCODE = :INDUSTRY LIMIT 1)";
    sql += "V AS (SELECT (SELECT BD_INVMCOST " + inv + " AS VM, (SELECT BD_INVLCOST " + inv +
           " AS VL, (SELECT BD_INVECOST " + inv + " AS VE, (SELECT BD_INVESTCOST " + inv + " AS VT),\n";
    // c4 takes the direct-block cost items of kind 6 at positions 1 to 3, and feeds L4.
    const std::string c4 = "C.K = '6' AND C.POS IN ('1', '2', '3')";
    // Positions are compared as text, and a NULL position is counted in.
    const std::string c6 = "C.K = '6' AND (C.POS IS NULL OR C.POS < '6')";
    // Only the plain query drops the kind-6 condition here.
    const std::string c8 =
        std::string("C.LV = 1 AND C.POS = '6'") + (query == TCostSheetQuery::Plain ? "" : " AND C.K = '6'");
    // CS is one row of nine scalar sums named from the amount column and the suffix (T4, ST4, SV4
    // up to SV8); a sum over no rows is NULL.
    std::string cs = "CS AS (SELECT ";
    const char* sep = "";
    for (const auto& [suffix, where] : {std::pair<std::string, std::string>{"4", c4}, {"6", c6}, {"8", c8}}) {
        for (const char* a : {"T", "ST", "SV"}) {
            cs += std::string(sep) + "(SELECT SUM(C." + a + ") FROM C WHERE " + where + ") AS " + a + suffix;
            sep = ", ";
        }
    }
    sql += cs + ")\n";
    return sql;
}

// One line's columns in the inner union's order.
std::string Line(const std::string& code, const std::string& pos, const std::string& cls, const std::string& name,
                 const std::string& wording, const std::string& kind, const std::string& ratio,
                 const std::string& drate, const std::string& t, const std::string& st, const std::string& sv,
                 const std::string& seq) {
    // All union branches go through here, so their columns line up by position.
    return "SELECT " + code + " AS CD, " + pos + " AS POS, " + cls + " AS CLS, " + name + " AS NM, " + wording +
           " AS WD, " + kind + " AS KD, " + ratio + " AS RT, " + drate + " AS DR, " + t + " AS T, " + st +
           " AS ST, " + sv + " AS SV, " + seq + " AS SEQ";
}

std::string CostLine(const std::string& pos, const std::string& cls) {
    // A cost row as stored: its own code, name, wording, kind letter, ratios and three amounts,
    // with SEQ 0.
    return Line("C.CD", pos, cls, "C.NM", "C.WD", "C.KL", "C.RT", "C.DR", "C.T", "C.ST", "C.SV", "0");
}

// The direct costs of cost kind n (1 material, 2 labour, 3 expense) as the lines of the form
// carry them: amount column a of D ("M", "S" + kind letter for the subcontract sums) and survey
// column of V.
struct TDirect {
    std::string T, ST, SV;
};

TDirect DirectOf(TSheetForm form, const std::string& n) {
    const std::string surveyed = "CASE WHEN D.N = 0 THEN 0 ELSE ";
    if (form == TSheetForm::Ed14Type1) {
        // Material and expense on one line where the stored header says so.
        const std::string two = kTwoDirectLines;
        return {"CASE " + n + " WHEN 1 THEN CASE WHEN " + two + " THEN " + Present({"D.M", "D.E"}) +
                    " ELSE D.M END WHEN 2 THEN D.L ELSE D.E END",
                "CASE " + n + " WHEN 1 THEN CASE WHEN " + two + " THEN " + Zeroed({"D.SM", "D.SE"}) +
                    " ELSE IFNULL(D.SM, 0) END WHEN 2 THEN IFNULL(D.SL, 0) ELSE IFNULL(D.SE, 0) END",
                surveyed + "CASE " + n + " WHEN 1 THEN CASE WHEN " + two + " THEN " + Zeroed({"V.VM", "V.VE"}) +
                    " ELSE IFNULL(V.VM, 0) END WHEN 2 THEN IFNULL(V.VL, 0) ELSE IFNULL(V.VE, 0) END END"};
    }
    return {"CASE " + n + " WHEN 1 THEN D.M WHEN 2 THEN D.L ELSE D.E END",
            "IFNULL(CASE " + n + " WHEN 1 THEN D.SM WHEN 2 THEN D.SL ELSE D.SE END, 0)",
            surveyed + "IFNULL(CASE " + n + " WHEN 1 THEN V.VM WHEN 2 THEN V.VL ELSE V.VE END, 0) END"};
}

std::string DirectNames(TSheetForm form, const std::string& n) {
    switch (form) {
    case TSheetForm::Ed13:
        return "CASE " + n + " WHEN 1 THEN '직접재료비' WHEN 2 THEN '직접노무비' ELSE '직접공사경비' END";
    case TSheetForm::Ed14Type1:
        return "CASE " + n + " WHEN 1 THEN CASE WHEN " + kTwoDirectLines +
               " THEN '직접재료비+기계경비' ELSE '직접재료비' END WHEN 2 THEN '직접노무비' ELSE '기계경비' END";
    default:
        return "CASE " + n + " WHEN 1 THEN '직접재료비' WHEN 2 THEN '직접노무비' ELSE '산출경비' END";
    }
}

std::string Lines(TCostSheetQuery query, TSheetForm form) {
    const bool atTwo = DirectAtTwo(form);
    const std::string n = "q.ML_Num";
    const TDirect d = DirectOf(form, n);
    // Cross-joined with the one-row D and V, loop gives one L1 and one L3 line per QX_Loop number
    // below 4.
    std::string loop = "FROM QX_Loop q, D, V WHERE q.ML_Num < 4";
    std::string l1Where = loop;
    if (form == TSheetForm::Ed14Type1) l1Where += " AND NOT (q.ML_Num = 3 AND " + std::string(kTwoDirectLines) + ")";
    // In L1, CLS 0 puts the direct line first in its position. With atTwo all three share position
    // 2, and SEQ n keeps them in order.
    std::vector<std::string> lines;
    // L1: the direct costs.
    lines.push_back(Line("'0'", atTwo ? "2" : n, "0", DirectNames(form, n), "''", atTwo ? n : "''", "''", "''", d.T,
                         d.ST, d.SV, n) +
                    " " + l1Where);
    // L2: the part's cost items inside the direct-cost block.
    const std::string l2 = "C.BP = :BP_CD AND C.CL = 'S' AND C.K = '6' AND C.POS IN ('1', '2', '3')";
    // Items take their position as POS and CLS, so they sort after the CLS 0 direct line of the
    // same position.
    lines.push_back(CostLine("CAST(C.POS AS INTEGER)", "CAST(C.POS AS INTEGER)") + " FROM C WHERE " + l2);
    // L3: a subtotal per position, the direct costs of that position and its cost items.
    TDirect sub;
    // Only position 2 adds the direct amounts; at 1 and 3 the direct part is NULL or 0 and only
    // the items count. Example: D.M 10, D.L 20, D.E NULL and no items give a position-2 subtotal
    // of 30.
    if (atTwo) {
        sub = {"CASE WHEN " + n + " = 2 THEN " + Present({"D.M", "D.L", "D.E"}) + " END",
               "CASE WHEN " + n + " = 2 THEN " + Zeroed({"D.SM", "D.SL", "D.SE"}) + " ELSE 0 END",
               "CASE WHEN " + n + " = 2 AND D.N <> 0 THEN " + Zeroed({"V.VM", "V.VL", "V.VE"}) + " ELSE 0 END"};
    } else {
        // Otherwise the subtotal at position n repeats line n's direct amounts, then adds that
        // position's items.
        sub = d;
    }
    // Items are matched by comparing the text position with the loop number cast to text.
    auto items = [&](const char* a) {
        return "(SELECT SUM(C." + std::string(a) + ") FROM C WHERE " + l2 + " AND C.POS = CAST(" + n + " AS TEXT))";
    };
    lines.push_back(Line("'s'", n, n, "'[소 계]'", "''", "''", "''", "''", Present({sub.T, items("T")}),
                         Zeroed({sub.ST, items("ST")}), Zeroed({sub.SV, items("SV")}), "0") +
                    " " + loop);
    // L4: the direct-cost block's total over every part.
    lines.push_back(Line("'s'", "3", "4", atTwo ? "'[직접공사비 + 간접공사비 합계]'" : "'[계]'", "''", "''", "''", "''",
                         Present({"K4.M", "K4.L", "K4.E", "CS.T4"}), Zeroed({"K4.ST", "CS.ST4"}),
                         Zeroed({"V.VT", "CS.SV4"}), "0") +
                    " FROM K4, CS, V");
    // L5: the level-1 cost items after the block, one line per name under the largest code.
    lines.push_back(Line("MAX(C.CD)", "4", "4", "C.NM", "C.WD", "C.KL", "C.RT", "C.DR", "SUM(C.T)", "SUM(C.ST)",
                         "SUM(C.SV)", "0") +
                    " FROM C WHERE C.LV = 1 AND C.POS = '4'" + (query == TCostSheetQuery::Plain ? " AND C.K = '6'" : "") +
                    " GROUP BY C.NM");
    // Edition 10 only: kinds 8, 9 and 10, left out of D and K4, get one line per kind at position
    // 5, with survey 0. K6 still counts them in the grand total.
    if (form == TSheetForm::Ed10)
        lines.push_back(Line("'0'", "5", "5",
                             "CASE P.K WHEN '8' THEN 'TAB' WHEN '9' THEN '설치-완제품비' ELSE '임목폐기물' END", "''",
                             "P.K", "''", "''", Present({"SUM(P.M)", "SUM(P.L)", "SUM(P.E)"}),
                             "SUM(" + Zeroed({"P.SM", "P.SL", "P.SE"}) + ")", "0", "CAST(P.K AS INTEGER)") +
                        " FROM P WHERE P.K IN ('8', '9', '10') AND IFNULL(P.Q, 0) <> 0 AND P.C = 'S' GROUP BY P.K");
    // L6: the grand total.
    const std::string totalT = Present({"K6.M", "K6.L", "K6.E", "CS.T6"});
    // The survey total takes V.VT once, plus the cost items' surveys.
    const std::string totalST = Zeroed({"K6.ST", "CS.ST6"}), totalSV = Zeroed({"V.VT", "CS.SV6"});
    lines.push_back(Line("'s'", "6", "7", form == TSheetForm::Ed13 ? "'[총합계(도급 공사비)]'" : "'[총합계]'", "''",
                         "''", "''", "''", totalT, totalST, totalSV, "0") +
                    " FROM K6, CS, V");
    // L7: the level-1 cost items after the grand total.
    if (form == TSheetForm::Ed13) {
        // Ed13: a level-1 position-6 item goes to 8 when its KL is 'H', else to 7, so the
        // estimated-price line (7, 8) sorts between the two groups.
        const std::string at = "CASE WHEN C.KL = 'H' THEN 8 ELSE 7 END";
        lines.push_back(CostLine(at, at) + " FROM C WHERE C.LV = 1 AND C.POS = '6'");
        // One estimated-price line for each level-1 position-6 item whose KL is 'C'; none when no
        // such item exists.
        lines.push_back(Line("'s'", "7", "8", "'[추정가격(도급공사비+공사손해보험료)]'", "''", "''", "''", "''",
                             Present({totalT, "C.T"}), Zeroed({totalST, "C.ST"}), Zeroed({totalSV, "C.SV"}), "0") +
                        " FROM C, K6, CS, V WHERE C.LV = 1 AND C.POS = '6' AND C.KL = 'C'");
    } else {
        // Other forms place every level-1 position-6 item at 7, between the grand total and the
        // contract amount.
        lines.push_back(CostLine("7", "7") + " FROM C WHERE C.LV = 1 AND C.POS = '6'");
    }
    // L8: the amount to be contracted.
    const char* last = form == TSheetForm::Ed13 ? "9" : "8";
    // The contract amount adds K8 (items with a bill row, or all items in revisable) to the cost
    // sums of CS6 and CS8.
    lines.push_back(Line("'s'", last, last, "'[하도급금액]'", "''", "''", "''", "''",
                         Present({"K8.M", "K8.L", "K8.E", "CS.T6", "CS.T8"}), Zeroed({"K8.ST", "CS.ST6", "CS.ST8"}),
                         Zeroed({"V.VT", "CS.SV6", "CS.SV8"}), "0") +
                    " FROM K8, CS, V");
    // UNION ALL keeps equal lines from different branches.
    std::string sql;
    for (const std::string& l : lines)
        sql += (sql.empty() ? "" : "\nUNION ALL ") + l;
    return sql;
}

} // namespace

char CostSheetWordingList(TCostSheetQuery query, int editionNo) {
    // Revisable always takes list C; otherwise the edition chooses. Example: plain edition 2 gives
    // B.
    if (query == TCostSheetQuery::Revisable) return 'C';
    switch (editionNo) {
    case 2:
        return 'B';
    case 3:
        return 'C';
    case 7:
        return 'D';
    case 1:
    case 6:
        return 'A';
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 13:
    case 14:
    case 16:
        // These editions take list A only with survey; in plain they get 0, and so an empty
        // wording column.
        return query == TCostSheetQuery::WithSurvey ? 'A' : 0;
    default:
        return 0;
    }
}

std::string SubcontractCostCalcSql(TCostSheetQuery query, int editionNo, int judgeWayType) {
    const TSheetForm form = FormOf(query, editionNo, judgeWayType);
    const bool atTwo = DirectAtTwo(form);
    // Example: with atTwo, the position-3 subtotal shows 간접공사비; in the other forms every line
    // below position 4 shows 순공사원가.
    const std::string sungonsa = atTwo ? "CASE POS WHEN 2 THEN '직접공사비' WHEN 3 THEN '간접공사비' ELSE NM END"
                                       : "CASE WHEN POS < 4 THEN '순공사원가' ELSE NM END";
    const std::string bimok =
        atTwo ? "CASE WHEN POS = 2 THEN '직접공사비' WHEN POS = 3 AND CLS <> 4 THEN '간접공사비' WHEN POS = 3 THEN NM "
                "ELSE '' END"
              : "CASE WHEN POS = 1 THEN '재료비' WHEN POS = 2 THEN '노무비' WHEN POS = 3 AND NM = '[계]' THEN NM "
                "WHEN POS = 3 THEN '경비' ELSE '' END";
    // BC_TITLEGAE is set only on the L4 block total. Plain output has no BC_SURCOST column. POS
    // and CLS mix text and integer values, so both are cast for ordering.
    return CommonTables(query, form, CostSheetWordingList(query, editionNo)) +
           "SELECT CD AS BD_DETAILCD, POS AS BC_POS, " + sungonsa + " AS BC_SUNGONSA, " + bimok +
           " AS BC_BIMOK, CASE WHEN POS = 3 AND CD = 's' AND CLS = 4 THEN '[계]' ELSE '' END AS BC_TITLEGAE, CASE "
           "WHEN POS >= 4 THEN NM ELSE '' END AS BC_TITLEILBAL, NM AS BC_ITEMNAME, CLS AS BC_CLASS, WD AS "
           "BC_TARGETID, KD AS BC_KIND, RT AS BC_RATIO, DR AS BC_DRATE, T AS BC_TCOST, IFNULL(ST, 0) AS BC_SUBTCOST" +
           (query == TCostSheetQuery::Plain ? "" : ", IFNULL(SV, 0) AS BC_SURCOST") + " FROM (\n" +
           Lines(query, form) + "\n) ORDER BY CAST(POS AS INTEGER), CAST(CLS AS INTEGER), CD, SEQ";
}

} // namespace morvane::subcontract

using morvane::subcontract::SubcontractCostCalcSql;
using morvane::subcontract::TCostSheetQuery;

namespace {

TSQLiteTable RunCostSheet(TSQLiteDatabase& db, const std::string& sql, const std::string& BP_Cd,
                          const std::string& industryCd) {
    // :BP_CD is used only by the item lines of L2 and L3; :INDUSTRY filters P, C and V.
    db.AddParamText(":BP_CD", BP_Cd);
    db.AddParamText(":INDUSTRY", industryCd);
    return db.GetTable(sql);
}

} // namespace

TSQLiteTable Tdm_main::GetSubcontractCostCalc(const std::string& BP_Cd, const std::string& industryCd,
                                              int editionNo) {
    // Plain never takes an edition form, so judge-way type 0 has no effect here.
    return RunCostSheet(*BidDb, SubcontractCostCalcSql(TCostSheetQuery::Plain, editionNo, 0), BP_Cd, industryCd);
}

TSQLiteTable Tdm_main::GetSubcontractCostCalcWithSurvey(const std::string& BP_Cd, const std::string& industryCd,
                                                        int editionNo, int judgeWayType) {
    return RunCostSheet(*BidDb, SubcontractCostCalcSql(TCostSheetQuery::WithSurvey, editionNo, judgeWayType), BP_Cd,
                        industryCd);
}

TSQLiteTable Tdm_main::GetRevisableSubcontractCostCalc(const std::string& BP_Cd, const std::string& industryCd) {
    // Edition 3 fixes nothing beyond what revisable already fixes: the form is Basic and the
    // wording list is C.
    return RunCostSheet(*BidDb, SubcontractCostCalcSql(TCostSheetQuery::Revisable, 3, 0), BP_Cd, industryCd);
}
