// The review sheets as tables (see ReviewLayouts.h).
#include "jobs/review/ReviewLayouts.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/reasons/QtyChangeReasonSql.h"
#include "jobs/reasons/QtyChangeReasonWorkbook.h"
#include "jobs/reasons/u_xls_EstimateGJ.h"

#include <algorithm>

namespace morvane::review {

using bills::TBillColumnWidth;
using bills::TBillSheetColumn;
using bills::TBillSheetLayout;
using bills::TSheetCell;

namespace {

// T and N shorten the cell kinds in the column tables below.
constexpr TSheetCell T = TSheetCell::Text;
constexpr TSheetCell N = TSheetCell::Number;

// Assembles a layout from width entries (first column, last column, width) and columns (sheet
// column, head, cell kind, result column, format); the head height defaults to 0.
TBillSheetLayout Sheet(const char* name, std::vector<TBillColumnWidth> widths,
                       std::vector<TBillSheetColumn> columns, int headHeight = 0) {
    TBillSheetLayout layout;
    layout.Name = name;
    layout.Widths = std::move(widths);
    layout.Columns = std::move(columns);
    layout.HeadHeight = headHeight;
    return layout;
}

} // namespace

// Three lists share one sheet: only MarketPrice changes the group and name heads, the sheet name,
// the quantity format (6 instead of 3) and a head height of 400; only Performance changes the code
// head. Result column 1 is never shown.
TBillSheetLayout PriceViolationSheet(TPriceViolationList list) {
    const bool market = list == TPriceViolationList::MarketPrice;
    const char* group = market ? "공종" : "대공종";
    const char* code = list == TPriceViolationList::Performance ? "실적공사비코드" : "코드";
    const char* name = market ? "품명" : "공종명";
    // Each bid price sits beside its reference price: result columns 7, 10, 8, 11, 9 and 12 fill
    // sheet columns 6 to 11.
    return Sheet(
        market ? "market price violations" : "price violations",
        {{0, 0, 3072}, {1, 1, 3584}, {2, 2, 6656}, {3, 3, 5120}, {4, 4, 2048}, {5, 5, 2560}, {6, 11, 3840}},
        {{0, group, T, 0, 4},
         {1, code, T, 2, 2},
         {2, name, T, 3, 2},
         {3, "규격", T, 4, 2},
         {4, "단위", T, 5, 2},
         {5, "수량", N, 6, market ? 6 : 3},
         {6, "재료비단가", N, 7, 5},
         {7, "재료비단가(기준)", N, 10, 5},
         {8, "노무비단가", N, 8, 5},
         {9, "노무비단가(기준)", N, 11, 5},
         {10, "경비단가", N, 9, 5},
         {11, "경비단가(기준)", N, 12, 5}},
        market ? 400 : 0);
}

// The total (result column 7) follows the three parts (8, 9, 10) and the conditions of result
// column 6 come last; result column 0 is not shown and every amount takes numberFormat.
TBillSheetLayout ReferencePriceSheet(int numberFormat) {
    return Sheet("reference prices",
                 {{0, 0, 2560},
                  {1, 1, 3480},
                  {2, 2, 8900},
                  {3, 3, 6400},
                  {4, 4, 2048},
                  {5, 5, 3584},
                  {6, 6, 3584},
                  {7, 7, 3584},
                  {8, 8, 3584},
                  {9, 9, 15360}},
                 {{0, "대공종", T, 1, 4},
                  {1, "공종코드", T, 2, 2},
                  {2, "공종명", T, 3, 2},
                  {3, "규격", T, 4, 2},
                  {4, "단위", T, 5, 2},
                  {5, "재료비", N, 8, numberFormat},
                  {6, "노무비", N, 9, numberFormat},
                  {7, "경비", N, 10, numberFormat},
                  {8, "합계", N, 7, numberFormat},
                  {9, "적용조건", T, 6, 2}});
}

// Editions 1 and 5 compare with the survey prices, any other edition with the design prices; only
// the last head changes.
TBillSheetLayout UnitPriceViolationSheet(int editionNo) {
    const bool survey = editionNo == 1 || editionNo == 5;
    return Sheet(
        "unit price violations",
        {{0, 0, 3072}, {1, 1, 12460}, {2, 2, 6400}, {3, 3, 2048}, {4, 4, 3584}, {5, 5, 3584}, {6, 6, 5632}},
        {{0, "대공종", T, 0, 4},
         {1, "공종명", T, 3, 2},
         {2, "규격", T, 4, 2},
         {3, "단위", T, 5, 2},
         {4, "수량", N, 6, 7},
         {5, "입찰단가(합계)", N, 7, 7},
         {6, survey ? "발주기관  조사단가110%(합계)" : "발주기관  설계단가110%(합계)", N, 8, 7}});
}

// Example: edition 5 with judge way 6 gives "조사단가", edition 2 with judge way 3 gives "설계금액"; ways
// 5, 6, 11 and 13 are the ones that give item columns in ReviewGroupAmountSheet.
std::string ReviewGroupAmountWord(int editionNo, int judgeWay) {
    const bool unitPrices = judgeWay == 5 || judgeWay == 6 || judgeWay == 11 || judgeWay == 13;
    return std::string(editionNo == 1 || editionNo == 5 ? "조사" : "설계") + (unitPrices ? "단가" : "금액");
}

// Columns are appended in order, so judge way 6 gives 심사공종, 물량수정 and seven item columns (sheet
// columns 0 to 8), while judge way 1 gives 심사공종 and the four amounts (0 to 4).
TBillSheetLayout ReviewGroupAmountSheet(int judgeWay) {
    const bool permit = judgeWay == 3 || judgeWay == 4 || judgeWay == 6;
    const bool items = judgeWay == 5 || judgeWay == 6 || judgeWay == 11 || judgeWay == 13;
    std::vector<TBillSheetColumn> columns{{0, "심사공종", T, 0, 4}};
    std::vector<TBillColumnWidth> widths{{0, 0, 4096}};
    auto add = [&](const char* head, TSheetCell cell, int source, int format, int width) {
        // The index is read before the push, so the column and its width entry share the new sheet
        // column.
        const int col = static_cast<int>(columns.size());
        columns.push_back({col, head, cell, source, format});
        widths.push_back({col, col, width});
    };
    if (permit) add("물량수정", T, 6, 4, 4096);
    // Either branch reads its amounts from result columns 2 to 5; only the item branch adds the
    // texts of 7 to 9 and other heads.
    if (items) {
        add("품명", T, 7, 7, 11840);
        add("규격", T, 8, 7, 4096);
        add("단위", T, 9, 7, 4096);
        add("재료비단가", N, 2, 6, 4096);
        add("노무비단가", N, 3, 6, 4096);
        add("경비  단가", N, 4, 6, 4096);
        add("합계  단가", N, 5, 6, 4096);
    } else {
        add("재 료 비", N, 2, 6, 4096);
        add("노 무 비", N, 3, 6, 4096);
        add("경    비", N, 4, 6, 4096);
        add("합    계", N, 5, 6, 4096);
    }
    return Sheet("review group amounts", std::move(widths), std::move(columns));
}

// Result column c fills sheet column c; the two ratios (2 and 4) are written as texts with format
// 3.
TBillSheetLayout ReviewGroupSheet() {
    return Sheet(
        "review groups",
        {{0, 0, 2400}, {1, 1, 3584}, {2, 2, 3584}, {3, 3, 3584}, {4, 4, 3584}, {5, 5, 5600}, {6, 6, 5600}},
        {{0, "심사", T, 0, 4},
         {1, "금액", N, 1, 2},
         {2, "비율", T, 2, 3},
         {3, "조사금액", N, 3, 2},
         {4, "조사금액대비", T, 4, 3},
         {5, "사유서필요유무", T, 5, 4},
         {6, "사유서등록유무", T, 6, 4}});
}

// Builds a three-row head over 17 columns: six tall heads, the bid and design blocks with their
// sub-heads, and the ratio in column 16, with the records from row 3.
void SetReviewReasonItemSheet(bills::TDirectExport& job) {
    std::vector<TBillColumnWidth> widths{{0, 0, 1200}, {1, 1, 1300}, {2, 2, 6400}, {3, 3, 3072},
                                         {4, 4, 1872}, {5, 5, 2184}, {6, 6, 2184}, {7, 16, 2808}};
    // Result column c goes to sheet column c; the heads are all written as head cells below.
    std::vector<TBillSheetColumn> columns{{0, std::nullopt, T, 0, 4}};
    for (int c = 1; c <= 4; ++c)
        columns.push_back({c, std::nullopt, T, c, 2});
    columns.push_back({5, std::nullopt, T, 5, 7});
    for (int c = 6; c <= 15; ++c)
        columns.push_back({c, std::nullopt, N, c, 6});
    columns.push_back({16, std::nullopt, T, 16, 7});
    job.Sheet = Sheet("review reason items", std::move(widths), std::move(columns));

    const char* const tall[] = {"심사공종", "대공종", "명칭", "규격", "단위", "설계수량"};
    // Heads and merges are cleared first, so earlier entries of the job do not mix with these.
    job.Heads.clear();
    job.Merges.clear();
    for (int c = 0; c < 6; ++c)
        job.Heads.push_back({0, c, tall[c]});
    job.Heads.push_back({0, 16, "A/B*100(%)"});
    // The bid side (A) over columns 6-10 and the design side (B) over 11-15, each with its unit
    // prices under "단가" and its amount under "금액".
    for (const auto& [first, title] : {std::pair{6, "입찰(A)"}, std::pair{11, "설계(B)"}}) {
        job.Heads.push_back({0, first, title});
        job.Heads.push_back({1, first, "단가"});
        job.Heads.push_back({1, first + 4, "금액"});
        const char* const kinds[] = {"재료비", "노무비", "경비", "계"};
        for (int k = 0; k < 4; ++k)
            job.Heads.push_back({2, first + k, kinds[k]});
    }
    // Empty head cells, so that the borders of the merged areas show.
    for (int c : {0, 1, 2, 3, 4, 5, 16})
        for (int r : {1, 2})
            job.Heads.push_back({r, c, ""});
    // Row 1 cells under each 단가 beyond its first column, which the row 1 merge covers.
    for (int c : {7, 8, 9, 12, 13, 14})
        job.Heads.push_back({1, c, ""});

    // Each of columns 0 to 5 merges rows 0 to 2 into one tall head, as column 16 does below.
    for (int c : {0, 1, 2, 3, 4, 5})
        job.Merges.push_back({0, c, 2, c});
    // Per block: row 0 spans first to first + 4, 단가 spans first to first + 3 in row 1, and 금액
    // spans rows 1 to 2 in first + 4; for the design block that is 11-15, 11-14 and 15.
    for (int first : {6, 11}) {
        job.Merges.push_back({0, first, 0, first + 4});
        job.Merges.push_back({1, first, 1, first + 3});
        job.Merges.push_back({1, first + 4, 2, first + 4});
    }
    job.Merges.push_back({0, 16, 2, 16});
    job.MergeCells = reasons::AddEstimateGJMergedCell;
    // Rows 0 to 2 are left to the heads.
    job.FirstRow = 3;
}

TBillSheetLayout MajorMaterialSheet(int priceFormat) {
    return Sheet(
        "major materials",
        {{0, 0, 2496}, {1, 1, 2496}, {2, 2, 8896}, {3, 3, 7680}, {4, 4, 3296}, {5, 5, 3200}, {6, 6, 5120}},
        {{0, "대 공 종", T, 0, 4},
         {1, "상세코드", T, 1, 4},
         {2, "공 종 명", T, 2, 2},
         {3, "규    격", T, 3, 2},
         {4, "단    위", T, 4, 4},
         {5, "수    량", N, 5, 3},
         {6, "단    가", N, 6, priceFormat}});
}

// ---- the check lists ----

namespace {

// Sets only the cell of a record: sheet column, no head, kind, result field and format.
bills::TDirectCell RecordCell(int col, TSheetCell kind, int field, int format) {
    bills::TDirectCell c;
    c.Cell = {col, std::nullopt, kind, field, format};
    return c;
}

} // namespace

// Result columns 0 and 1 are not shown; the group comes from column 2.
TBillSheetLayout QtyViolationSheet() {
    return Sheet(
        "quantity violations",
        {{0, 0, 3072}, {1, 1, 8960}, {2, 2, 6400}, {3, 3, 3584}, {4, 4, 4096}, {5, 5, 4096}, {6, 11, 4096}},
        {{0, "대공종", T, 2, 4},
         {1, "공종명", T, 3, 2},
         {2, "규격", T, 4, 2},
         {3, "단위", T, 5, 2},
         {4, "설계수량", N, 6, 2},
         {5, "산출수량", N, 7, 3},
         {6, "변경율(%)", N, 8, 5}});
}

// The kind of column 6 is Nothing; its value is written by the Write set below on the record's
// last cell.
void SetNegotiationRateSheet(bills::TDirectExport& job) {
    job.Sheet = Sheet(
        "agreed rates",
        {{0, 0, 8960}, {1, 1, 8900}, {2, 2, 3072}, {3, 3, 3584}, {4, 4, 3584}, {5, 5, 3072}, {6, 6, 3072}},
        {{0, "공종명", T, 0, 2},
         {1, "규격", T, 1, 2},
         {2, "단위", T, 2, 2},
         {3, "입찰금액(A)", N, 3, 4},
         {4, "설계금액(B)", N, 4, 4},
         {5, "협의율(%)", N, 5, 5},
         {6, "(A/B)(%)", TSheetCell::Nothing, 6, 5}});
    bills::TDirectRecordRow row;
    // The record row copies the sheet's columns in order, so back() is column 6.
    for (const TBillSheetColumn& c : job.Sheet.Columns)
        row.push_back(RecordCell(c.Col, c.Cell, c.GridCol, c.Format));
    // The quotient shows as many decimals as the agreed rate has: a whole rate's is whole already.
    row.back().Write = [](xls::TSheet& sheet, int col, int r, const TSQLiteTable& t) {
        // The decimals are counted on the rate's text (result column 5) and applied to the
        // quotient of result column 6 before it is written with format 5.
        const long double percent =
            TruncTo(DecimalCount(t.FieldAsString(5)), StrToFloatDef0(t.FieldAsString(6)));
        sheet.WriteNumber(col, r, static_cast<double>(percent), 5);
    };
    job.Record = {row};
}

// Each record takes one row per reason: five for editions 2 and 5, four for others; row i writes
// title i and result column 3 + i.
void SetReasonPaperListSheet(bills::TDirectExport& job, int editionNo,
                             std::shared_ptr<const TReasonTitles> titles) {
    job.Sheet = Sheet("reason papers", {{0, 0, 3072}, {1, 1, 4984}, {2, 2, 23040}},
                      {{0, "심사공종", T, -1, 1}, {1, "사유서제목", T, -1, 1}, {2, "사유서", T, -1, 1}});
    // titles must hold at least rows texts, since index i is read without a check.
    const int rows = editionNo == 2 || editionNo == 5 ? 5 : 4;
    job.Record.clear();
    for (int i = 0; i < rows; ++i) {
        bills::TDirectCell title = RecordCell(1, T, -1, 2);
        // Each Write keeps its own copy of the shared pointer, so the titles live as long as the
        // job.
        title.Write = [titles, i](xls::TSheet& sheet, int col, int r, const TSQLiteTable&) {
            sheet.WriteString(col, r, (*titles)[static_cast<std::size_t>(i)], 2);
        };
        // Result columns: BR_ESTIMATEGJ, BR_NO, BR_TITLE, then BR_REASON1 to BR_REASON5.
        job.Record.push_back({RecordCell(0, T, 0, 3), title, RecordCell(2, TSheetCell::Lines, 3 + i, 7)});
    }
    job.RecordMerges.clear();
    // Editions 2, 3 and 5 merge the review-group cell of column 0 over every row of a record: four
    // rows for edition 3, five for 2 and 5.
    if (editionNo == 2 || editionNo == 3 || editionNo == 5) job.RecordMerges.push_back({0, 0, rows - 1, 0});
    job.MergeCells = reasons::AddEstimateGJMergedCell;
}

// Result columns 3 and 5 to 18 fill sheet columns 0 to 14; unit prices take priceFormat, amounts
// format 4.
TBillSheetLayout AddedItemSheet(int priceFormat) {
    return Sheet("added items",
                 {{0, 0, 1536},
                  {1, 1, 8900},
                  {2, 2, 3072},
                  {3, 3, 3328},
                  {4, 4, 2560},
                  {5, 5, 3328},
                  {6, 6, 3328},
                  {7, 7, 3072},
                  {8, 8, 3072},
                  {9, 9, 3328},
                  {10, 10, 3328},
                  {11, 11, 3328},
                  {12, 12, 3328},
                  {13, 13, 3072},
                  {14, 14, 2560}},
                 {{0, "구분", T, 3, 2},
                  {1, "공종명", T, 5, 2},
                  {2, "규격", T, 6, 2},
                  {3, "단위", T, 7, 2},
                  {4, "수량", N, 8, 6},
                  {5, "재료비단가", N, 9, priceFormat},
                  {6, "노무비단가", N, 10, priceFormat},
                  {7, "경비단가", N, 11, priceFormat},
                  {8, "합계단가", N, 12, priceFormat},
                  {9, "재료비", N, 13, 4},
                  {10, "노무비", N, 14, 4},
                  {11, "경비", N, 15, 4},
                  {12, "합계", N, 16, 4},
                  {13, "심사공종", T, 17, 3},
                  {14, "비고", T, 18, 2}});
}

bills::TDirectExport QtyChangeReasonWithReviewGroupSheet() {
    // Job 121's sheet, every column from 1 on moved one to the right for the review group.
    bills::TDirectExport job = reasons::QtyChangeReasonSheet();
    TBillSheetLayout& sheet = job.Sheet;
    // A width range moves at both ends: columns 1 to 3 become 2 to 4.
    for (bills::TBillColumnWidth& w : sheet.Widths)
        if (w.Col1 >= 1) ++w.Col1, ++w.Col2;
    for (TBillSheetColumn& c : sheet.Columns)
        if (c.Col >= 1) ++c.Col;
    for (bills::TDirectRecordRow& row : job.Record)
        for (bills::TDirectCell& c : row)
            if (c.Cell.Col >= 1) ++c.Cell.Col;
    // Shifting comes before the insertions, so the inserted entries are the only ones at column 1;
    // inserting at begin() + 1 keeps the column 0 entry first.
    sheet.Widths.insert(sheet.Widths.begin() + 1, {1, 1, 2304});
    sheet.Columns.insert(sheet.Columns.begin() + 1, {1, "심사공종", T, -1, 1});
    // Every record row gets the review group from reasons::QcEstimateGJ in the new column 1.
    for (bills::TDirectRecordRow& row : job.Record)
        row.insert(row.begin() + 1, RecordCell(1, T, reasons::QcEstimateGJ, 3));
    // The review-group cell spans record rows 0 to 1 of column 1; any merges of job 121's record
    // are replaced.
    job.RecordMerges = {{0, 1, 1, 1}};
    job.MergeCells = reasons::AddEstimateGJMergedCell;
    return job;
}

} // namespace morvane::review
