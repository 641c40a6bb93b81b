// The subcontract detail's statements, grids and sheets (see SubcontractDetail.h).
#include "jobs/subcontract/SubcontractDetail.h"

#include "jobs/bills/BillQueries.h"
#include "jobs/bills/BillWritePlan.h"

namespace morvane::subcontract {

using namespace morvane::bills;
using F = TGridFill;
using S = TSheetCell;

// Judge ways 5, 6, 11 and 13 alone give true; ReplaceRowQualifies uses this same set for the
// unified form, so a change here also changes which rows jobs 120 writes.
bool ServesSubcontractDetail(int judgeWay) {
    return judgeWay == 5 || judgeWay == 6 || judgeWay == 11 || judgeWay == 13;
}

// ---- job 97 / 98 ----

namespace {

// The part's subcontract rows (A) with their bill rows (B); BD_Class for the grid's row test.
const char* const SubcontractRowsFrom = R"(
FROM BID_SUBCONTRACT A
JOIN BID_DETAIL B ON B.BP_CD = A.BP_CD AND B.BD_DETAILCD = A.BD_DETAILCD
WHERE A.BP_CD = :BP_CD)";

// One column of job 97: the grid column (= sheet column), head, source, sheet cell and format,
// width in characters (0: the column keeps the default width).
struct TByEditionColumn {
    // Number picks the numeric fill in both layouts (F::Number in the grid, S::Number in the
    // sheet); otherwise the column is a plain field in the grid and text in the sheet.
    const char* Head;
    const char* Source;
    bool Number;
    // Passed unchanged as the sheet column's format. The grid layout does not use it.
    int Format;
    // Counted in characters and handed on times 256, so 40 becomes 10240.
    int Width;
};

// The vectors are function-local statics, so the returned pointer stays valid for the whole run.
// An edition other than 2, 3 or 7 gets nullptr, which both layout builders turn into std::nullopt.
// A column's position in its vector is both its grid index and its sheet index.
const std::vector<TByEditionColumn>* ByEditionColumns(int editionNo) {
    // Nine columns. The unit column has width 0, so it keeps the sheet's default width.
    static const std::vector<TByEditionColumn> ed2 = {
        {"세부공종코드", "BD_ESTIMATEGJ", false, 2, 12}, {"세부공종명", "BD_NAME", false, 3, 40},
        {"규격", "BD_SIZE", false, 3, 20},                {"단위", "BD_UNIT", false, 3, 0},
        {"수량", "BD_QTY", true, 12, 12},                 {"입찰단가", "BD_TPRICE", true, 12, 12},
        {"하도급단가", "BD_SUBTPRICE", true, 11, 12},     {"입찰금액", "BD_TCOST", true, 6, 15},
        {"하도급금액", "BD_SUBTCOST", true, 6, 15}};
    // Five columns. There is no size, unit, quantity or amount, only the code, the name and the
    // design, bid and subcontract prices.
    static const std::vector<TByEditionColumn> ed3 = {
        {"세부공종번호", "BD_ESTIMATEGJ", false, 2, 12}, {"세부공종명", "BD_NAME", false, 3, 40},
        {"설계단가(A)", "BD_TSPRICE", true, 12, 20},     {"입찰단가(B)", "BD_TPRICE", true, 12, 20},
        {"하도급 단가(C)", "BD_SUBTPRICE", true, 11, 20}};
    // Eight columns. The quantity column has width 0, so it keeps the default width.
    static const std::vector<TByEditionColumn> ed7 = {
        {"코드번호", "BD_ESTIMATEGJ", false, 2, 12}, {"세부공종명", "BD_NAME", false, 3, 40},
        {"규격", "BD_SIZE", false, 3, 20},           {"수량", "BD_QTY", true, 12, 0},
        {"설계단가", "BD_TSPRICE", true, 12, 12},    {"입찰단가", "BD_TPRICE", true, 6, 12},
        {"하도급단가", "BD_SUBTPRICE", true, 11, 12}, {"하도급금액", "BD_SUBTCOST", true, 6, 15}};
    switch (editionNo) {
    case 2:
        return &ed2;
    case 3:
        return &ed3;
    case 7:
        return &ed7;
    default:
        return nullptr;
    }
}

} // namespace

// The inner JOIN drops any subcontract row that has no bill row. The statement needs :BP_CD bound
// before it runs. Layouts pick these columns by name, so BD_TSPRICE, BD_DetailCd and BD_Class
// travel with every edition even where no layout column reads them.
std::string SubcontractRowsSql() {
    return std::string("SELECT B.BD_ESTIMATEGJ, B.BD_NAME, B.BD_SIZE, B.BD_UNIT, B.BD_QTY, B.BD_TPRICE, "
                       "B.BD_TSPRICE, A.BD_SUBTPRICE, B.BD_TCOST, A.BD_SUBTCOST, B.BD_DetailCd, B.BD_Class") +
           SubcontractRowsFrom;
}

std::optional<TBillGridLayout> ByEditionGridLayout(int editionNo) {
    const auto* columns = ByEditionColumns(editionNo);
    if (!columns) return std::nullopt;
    // The column count is the size of the edition's list: 9, 5 or 8. The third member starts empty
    // and the loop fills it.
    TBillGridLayout layout{"subcontract " + std::to_string(editionNo), static_cast<int>(columns->size()), {}};
    for (std::size_t c = 0; c < columns->size(); ++c) {
        const TByEditionColumn& col = (*columns)[c];
        // Column c takes its head and source from entry c, so grid order is exactly list order.
        layout.Columns.push_back({static_cast<int>(c), col.Head, col.Number ? F::Number : F::Field, col.Source});
    }
    return layout;
}

std::optional<TBillSheetLayout> ByEditionSheetLayout(int editionNo) {
    const auto* columns = ByEditionColumns(editionNo);
    if (!columns) return std::nullopt;
    TBillSheetLayout layout;
    layout.Name = "subcontract " + std::to_string(editionNo);
    layout.GridError = SubcontractGridError;
    for (std::size_t c = 0; c < columns->size(); ++c) {
        const TByEditionColumn& col = (*columns)[c];
        const int i = static_cast<int>(c);
        // A zero width adds no entry. Each entry spans the single column i to i.
        if (col.Width) layout.Widths.push_back({i, i, col.Width * 256});
        // The sheet cell index is the same i as the grid column, so the sheet mirrors the grid
        // column for column.
        layout.Columns.push_back({i, col.Head, col.Number ? S::Number : S::Text, i, col.Format});
    }
    return layout;
}

// The BID_SUBCONTRACT rowid comes first as SUB_RowId, so each read row can be matched to the
// stored row it updates. BD_TSPRICE is not selected here, so edition 3's design price never
// reaches the stored table.
std::string ByEditionStoredRowsSql() {
    return std::string("SELECT A.rowid AS SUB_RowId, B.BD_ESTIMATEGJ, B.BD_NAME, B.BD_SIZE, B.BD_UNIT, "
                       "B.BD_QTY, B.BD_TPRICE, A.BD_SUBTPRICE, B.BD_TCOST, A.BD_SUBTCOST, B.BP_CD, "
                       "B.BD_DETAILCD, B.BD_Class") +
           SubcontractRowsFrom;
}

const TBillGridLayout& ByEditionStoredTable() {
    // Columns 0 to 8 follow edition 2's export order: code, name, size, unit, quantity, bid price,
    // subcontract price, bid amount and subcontract amount. Name and size are trimmed. The rowid
    // sits at index 11, after the 11 counted columns.
    static const TBillGridLayout layout{"subcontract prices",
                                        11,
                                        {{0, "", F::Field, "BD_ESTIMATEGJ"},
                                         {1, "", F::Trimmed, "BD_NAME"},
                                         {2, "", F::Trimmed, "BD_SIZE"},
                                         {3, "", F::Field, "BD_UNIT"},
                                         {4, "", F::Number, "BD_QTY"},
                                         {5, "", F::Number, "BD_TPRICE"},
                                         {6, "", F::Number, "BD_SUBTPRICE"},
                                         {7, "", F::Number, "BD_TCOST"},
                                         {8, "", F::Number, "BD_SUBTCOST"},
                                         {9, "", F::Field, "BP_CD"},
                                         {10, "", F::Field, "BD_DETAILCD"},
                                         {11, "", F::Field, "SUB_RowId"}}};
    return layout;
}

// The out parameters are written only on a true return, so a caller must not read them after
// false. Each column is the position of the subcontract price in that edition's export list.
// Edition 2 has it at index 6 and keeps 1 decimal, edition 3 at index 4 and edition 7 at index 6,
// both keeping 0 decimals.
bool ByEditionPriceColumn(int editionNo, int& column, int& decimals) {
    switch (editionNo) {
    case 2:
        column = 6, decimals = 1;
        return true;
    case 3:
        column = 4, decimals = 0;
        return true;
    case 7:
        column = 6, decimals = 0;
        return true;
    default:
        return false;
    }
}

// ---- job 111 ----

std::string FloorsStoredRowsSql() {
    // The bid's material, labour and expense prices are scaled by 0.82 × 100 and the design prices
    // by 0.4 × 100, each rounded to one decimal. For example, a BD_MPRICE of 1000 comes out as
    // 82000.0. The scaled values keep the stored columns' names, so anything reading BD_MPRICE or
    // BD_MSPRICE from this statement gets the scaled figure. The total prices BD_TPRICE and
    // BD_TSPRICE are not scaled.
    return std::string(R"(SELECT A.rowid AS SUB_RowId, B.BP_CD, B.BD_DETAILCD, B.BD_ESTIMATEGJ, B.BD_NAME,
 B.BD_SIZE, B.BD_UNIT, B.BD_QTY, A.BD_QTY AS SUBBD_QTY, A.BD_SUBMPRICE, A.BD_SUBLPRICE, A.BD_SUBEPRICE,
 A.BD_SUBTPRICE, ROUND(B.BD_MPRICE * 0.82 * 100, 1) AS BD_MPRICE, ROUND(B.BD_LPRICE * 0.82 * 100, 1) AS BD_LPRICE,
 ROUND(B.BD_EPRICE * 0.82 * 100, 1) AS BD_EPRICE, B.BD_TPRICE, ROUND(B.BD_MSPRICE * 0.4 * 100, 1) AS BD_MSPRICE,
 ROUND(B.BD_LSPRICE * 0.4 * 100, 1) AS BD_LSPRICE, ROUND(B.BD_ESPRICE * 0.4 * 100, 1) AS BD_ESPRICE,
 B.BD_TSPRICE, B.BD_Class)") +
           SubcontractRowsFrom;
}

// Column 0 gets nothing. BD_DETAILCD starts at column 1 and BP_CD sits last, at 23. Columns 7 to 9
// and 11 to 13 receive the scaled prices of FloorsStoredRowsSql under their stored names, beside
// the unscaled totals at 10 and 14. The subcontract prices fill both 15 to 17 and 19 to 21.
const TBillGridLayout& FloorsStoredTable() {
    // Column 18 takes the stored total price, which nothing reads; 19-21 the prices the row
    // writer stores (the stored ones until the validator puts the sheet's there), 22 the rowid.
    static const TBillGridLayout layout{"subcontract floors",
                                        18,
                                        {{1, "", F::Field, "BD_DETAILCD"},
                                         {2, "", F::Trimmed, "BD_NAME"},
                                         {3, "", F::Trimmed, "BD_SIZE"},
                                         {4, "", F::Field, "BD_UNIT"},
                                         {5, "", F::Number, "BD_QTY"},
                                         {6, "", F::Number, "SUBBD_QTY"},
                                         {7, "", F::Number, "BD_MSPRICE"},
                                         {8, "", F::Number, "BD_LSPRICE"},
                                         {9, "", F::Number, "BD_ESPRICE"},
                                         {10, "", F::Number, "BD_TSPRICE"},
                                         {11, "", F::Number, "BD_MPRICE"},
                                         {12, "", F::Number, "BD_LPRICE"},
                                         {13, "", F::Number, "BD_EPRICE"},
                                         {14, "", F::Number, "BD_TPRICE"},
                                         {15, "", F::Number, "BD_SUBMPRICE"},
                                         {16, "", F::Number, "BD_SUBLPRICE"},
                                         {17, "", F::Number, "BD_SUBEPRICE"},
                                         {18, "", F::Number, "BD_SUBTPRICE"},
                                         {19, "", F::Number, "BD_SUBMPRICE"},
                                         {20, "", F::Number, "BD_SUBLPRICE"},
                                         {21, "", F::Number, "BD_SUBEPRICE"},
                                         {22, "", F::Field, "SUB_RowId"},
                                         {23, "", F::Field, "BP_CD"}}};
    return layout;
}

// ---- jobs 112/119 and 115/120 ----

namespace {

// BD_Memo1 takes the text of the first WHEN that matches. KindMemo's cases come first and so
// override every rule added here. The alias c must be the bid-information row that the FROM clause
// from BillRowsOfPartJoining supplies.
std::string DetailMemo(TDetailForm form) {
    std::string sql = "CASE";
    sql += BillSqlPieces().KindMemo;
    sql += R"(
 WHEN a.BD_Class = 'S' AND a.BD_Acode <> '' AND a.BD_NPERMITQTY = '0' AND c.BI_ORDERORGID IN ('101', '102', '105')
   THEN '물량내역수정 허용 공종(수량,단가)'
 WHEN a.BD_Class = 'S' AND a.BD_Acode <> '' AND a.BD_NPERMITQTY = '0' AND c.BI_ORDERORGID = '103'
   THEN '물량내역수정 허용 공종(수량)')";
    // The last rule depends on the form. LME marks revisable items under judge ways 7 and 8. The
    // unified form marks them under judge way 6, and only where BD_EstimateGJ is not '0'.
    sql += form == TDetailForm::LME
               ? "\n WHEN a.BD_Class = 'S' AND a.BD_NPERMITQTY = '0' AND c.BI_JudgeWay IN ('7', '8')"
               : "\n WHEN a.BD_Class = 'S' AND a.BD_NPERMITQTY = '0' AND c.BI_JudgeWay = '6'"
                 " AND a.BD_EstimateGJ <> '0'";
    sql += " THEN '물량내역수정 허용 공종'\n WHEN a.BD_Class = 'G' THEN '공종(입력불가)'\n ELSE '' END AS BD_Memo1";
    return sql;
}

} // namespace

// COMMTQTY is the bill quantity plus the added quantity from b. For example, 10 with no added row
// gives 10 + 0 = 10, and a class 'G' row gives NULL. BID_SUBCONTRACT is joined with LEFT JOIN, so
// a bill row without a subcontract row still appears, with NULL subcontract values.
std::string PartDetailSql(TDetailForm form) {
    std::string sql = R"(SELECT a.BD_DetailCd, a.BD_Class, IFNULL(a.BD_Acode, '') AS BD_Acode,
 IFNULL(a.BD_OriCode, '') AS BD_OriCode, a.BD_Name,
 CASE WHEN a.BD_Class = 'G' THEN '' ELSE a.BD_Size END AS BD_Size,
 )";
    sql += BillSqlPieces().UnitOfRow;
    sql += R"(,
 CASE WHEN a.BD_Class = 'G' THEN NULL ELSE IFNULL(a.BD_QTY, 0) + IFNULL(b.BD_ADDQTY, 0) END AS COMMTQTY,
 )";
    // LME reads the three cost-kind prices, the total and the subcontract quantity. The unified
    // form reads only the design price, the bid price, the subcontract price and the subcontract
    // amount.
    sql += form == TDetailForm::LME
               ? "a.BD_MPrice, a.BD_LPrice, a.BD_EPrice, a.BD_TPrice, g.BD_QTY AS BD_SUBBDQTY, g.BD_SUBMPRICE, "
                 "g.BD_SUBLPRICE, g.BD_SUBEPRICE, g.BD_SUBTPRICE"
               : "a.BD_TsPrice, a.BD_TPrice, g.BD_SUBTPRICE, g.BD_SUBTCOST";
    sql += ",\n ";
    sql += DetailMemo(form);
    sql += ",\n a.BD_Memo AS BD_Memo2,\n ";
    sql += BillSqlPieces().DetailKind;
    sql += BillRowsOfPartJoining("LEFT JOIN BID_SUBCONTRACT g ON g.BP_CD = a.BP_CD AND g.BD_DETAILCD = a.BD_DetailCd");
    return sql;
}

// LME has 18 columns and the unified form has 13. Each matches its sheet list in
// PartDetailSheetLayout position by position. The column with an empty head (16 in LME, 11 in
// unified) takes BD_Acode, and the sheet layout names that column.
const TBillGridLayout& PartDetailGridLayout(TDetailForm form) {
    static const TBillGridLayout lme{"subcontract LME",
                                     18,
                                     {{0, "코드번호", F::Field, "BD_DetailCd"},
                                      {1, "품명", F::Trimmed, "BD_Name"},
                                      {2, "규격", F::Trimmed, "BD_Size"},
                                      {3, "단위", F::Trimmed, "qx_Unit"},
                                      {4, "입찰수량", F::Price, "COMMTQTY"},
                                      {5, "하도급수량", F::Price, "BD_SUBBDQTY"},
                                      {6, "재료비입찰단가", F::Price, "BD_MPrice"},
                                      {7, "노무비입찰단가", F::Price, "BD_LPrice"},
                                      {8, "경비입찰단가", F::Price, "BD_EPrice"},
                                      {9, "합계입찰단가", F::Price, "BD_TPrice"},
                                      {10, "재료비하도급단가", F::Price, "BD_SUBMPRICE"},
                                      {11, "노무비하도급단가", F::Price, "BD_SUBLPRICE"},
                                      {12, "경비하도급단가", F::Price, "BD_SUBEPRICE"},
                                      {13, "합계하도급단가", F::Price, "BD_SUBTPRICE"},
                                      {14, "비  고", F::Memo, ""},
                                      {15, "세부공종구분", F::Field, "ED_ITEMKIND"},
                                      {16, "", F::Field, "BD_Acode"},
                                      {17, "원설계코드", F::Field, "BD_OriCode"}}};
    static const TBillGridLayout unified{"subcontract unified",
                                         13,
                                         {{0, "코드번호", F::Field, "BD_DetailCd"},
                                          {1, "세부공종명", F::Trimmed, "BD_Name"},
                                          {2, "규격", F::Trimmed, "BD_Size"},
                                          {3, "단위", F::Trimmed, "qx_Unit"},
                                          {4, "수량", F::Price, "COMMTQTY"},
                                          {5, "설계단가", F::Price, "BD_TsPrice"},
                                          {6, "입찰단가", F::Price, "BD_TPrice"},
                                          {7, "하도급단가", F::Price, "BD_SUBTPRICE"},
                                          {8, "하도급금액", F::Price, "BD_SUBTCOST"},
                                          {9, "비  고", F::Memo, ""},
                                          {10, "세부공종구분", F::Field, "ED_ITEMKIND"},
                                          {11, "", F::Field, "BD_Acode"},
                                          {12, "원설계코드", F::Field, "BD_OriCode"}}};
    return form == TDetailForm::LME ? lme : unified;
}

// Unlike ByEditionSheetLayout, every column here gets a width entry. For example, a width of 13
// becomes 3328.
TBillSheetLayout PartDetailSheetLayout(TDetailForm form, int priceBasisFlag) {
    struct TCol {
        const char* Head;
        bool Number;
        int Format;
        int Width;
    };
    static const std::vector<TCol> lme = {
        {"코드번호", false, 3, 8},          {"품명", false, 3, 15},           {"규격", false, 3, 15},
        {"단위", false, 3, 6},              {"입찰수량", true, 12, 8},        {"하도급수량", true, 11, 9},
        {"재료비입찰단가", true, 5, 13},    {"노무비입찰단가", true, 5, 13},  {"경비입찰단가", true, 5, 13},
        {"합계입찰단가", true, 12, 13},     {"재료비하도급단가", true, 10, 13}, {"노무비하도급단가", true, 10, 13},
        {"경비하도급단가", true, 10, 13},   {"합계하도급단가", true, 12, 13}, {"비  고", false, 2, 15},
        {"세부공종구분", false, 2, 15},     {nullptr, false, 2, 15},          {"원설계코드", false, 2, 15}};
    static const std::vector<TCol> unified = {
        {"코드번호", false, 3, 8},   {"세부공종명", false, 3, 25}, {"규격", false, 3, 25},
        {"단위", false, 3, 6},       {"수량", true, 12, 12},       {"설계단가", true, 5, 12},
        {"입찰단가", true, 5, 12},   {"하도급단가", true, 11, 12}, {"하도급금액", true, 12, 12},
        {"비  고", false, 2, 15},    {"세부공종구분", false, 2, 15}, {nullptr, false, 2, 15},
        {"원설계코드", false, 2, 15}};
    const std::vector<TCol>& cols = form == TDetailForm::LME ? lme : unified;
    TBillSheetLayout layout;
    layout.Name = form == TDetailForm::LME ? "subcontract LME" : "subcontract unified";
    layout.GridError = SubcontractGridError;
    for (std::size_t c = 0; c < cols.size(); ++c) {
        const int i = static_cast<int>(c);
        // The price-basis code's head names the basis the bid's prices follow.
        const std::string head =
            cols[c].Head ? cols[c].Head : (priceBasisFlag == 1 ? "표준시장단가코드" : "실적공사비코드");
        layout.Widths.push_back({i, i, cols[c].Width * 256});
        layout.Columns.push_back({i, head, cols[c].Number ? S::Number : S::Text, i, cols[c].Format});
    }
    return layout;
}

// The statement returns every bill row of :BP_CD except kind '6'. A NULL kind is kept, because
// IFNULL makes it ''. Each row comes with its subcontract row or NULLs in its place. BD_Qty adds
// the extra quantity the same way as PartDetailSql: 10 with no added row gives 10, and class 'G'
// gives NULL.
std::string ReplaceStoredRowsSql() {
    return R"(SELECT a.rowid AS BD_RowId, a.BP_Cd, a.BD_DetailCd, a.ED_NUM, a.BD_Name, a.BD_Size,
 CASE WHEN a.BD_Class = 'G' THEN '' ELSE a.BD_Unit END AS BD_Unit, a.BD_Class, a.BD_Kind, a.BD_Acode,
 a.BD_MNEGATIVE, a.BD_LNEGATIVE, a.BD_ENEGATIVE, a.BD_ORIQTY, a.BD_MsPrice, a.BD_LsPrice, a.BD_EsPrice,
 a.BD_MPrice, a.BD_LPrice, a.BD_EPrice, a.BD_TSPrice, B.BD_SUBMPrice, B.BD_SUBLPrice, B.BD_SUBEPrice,
 B.BD_SUBTPRICE, B.BD_QTY AS BD_SUBQTY,
 CASE WHEN a.BD_Class = 'G' THEN NULL ELSE IFNULL(a.BD_QTY, 0) + IFNULL(gt.BD_ADDQTY, 0) END AS BD_Qty
FROM Bid_Detail a
LEFT JOIN BID_SUBCONTRACT B ON B.BP_CD = a.BP_CD AND B.BD_DetailCd = a.BD_DetailCd
LEFT JOIN BID_DETAILADDQTY gt ON gt.BP_CD = a.BP_CD AND gt.BD_DetailCd = a.BD_DetailCd
WHERE a.BP_CD = :BP_CD AND IFNULL(a.BD_Kind, '') <> '6')";
}

// In LME, columns 11, 15 and 20 receive nothing, and the rowid sits at 28, past the 28 counted. In
// unified, column 10 is empty and the rowid sits at 18.
const TBillGridLayout& ReplaceStoredTable(TDetailForm form) {
    static const TBillGridLayout lme{"subcontract LME rows",
                                     28,
                                     {{0, "", F::Field, "BP_Cd"},
                                      {1, "", F::Field, "BD_DetailCd"},
                                      {2, "", F::Field, "ED_NUM"},
                                      {3, "", F::Trimmed, "BD_Name"},
                                      {4, "", F::Trimmed, "BD_Size"},
                                      {5, "", F::Trimmed, "BD_Unit"},
                                      {6, "", F::Number, "BD_Qty"},
                                      {7, "", F::Number, "BD_SUBQTY"},
                                      {8, "", F::Number, "BD_MsPrice"},
                                      {9, "", F::Number, "BD_LsPrice"},
                                      {10, "", F::Number, "BD_EsPrice"},
                                      {12, "", F::Number, "BD_MPrice"},
                                      {13, "", F::Number, "BD_LPrice"},
                                      {14, "", F::Number, "BD_EPrice"},
                                      {16, "", F::Number, "BD_SUBMPrice"},
                                      {17, "", F::Number, "BD_SUBLPrice"},
                                      {18, "", F::Number, "BD_SUBEPrice"},
                                      {19, "", F::Number, "BD_SUBTPRICE"},
                                      {21, "", F::Field, "BD_MNEGATIVE"},
                                      {22, "", F::Field, "BD_LNEGATIVE"},
                                      {23, "", F::Field, "BD_ENEGATIVE"},
                                      {24, "", F::Field, "BD_Acode"},
                                      {25, "", F::Field, "BD_Class"},
                                      {26, "", F::Field, "BD_Kind"},
                                      {27, "", F::Number, "BD_ORIQTY"},
                                      {28, "", F::Field, "BD_RowId"}}};
    static const TBillGridLayout unified{"subcontract unified rows",
                                         18,
                                         {{0, "", F::Field, "BP_Cd"},
                                          {1, "", F::Field, "BD_DetailCd"},
                                          {2, "", F::Field, "ED_NUM"},
                                          {3, "", F::Trimmed, "BD_Name"},
                                          {4, "", F::Trimmed, "BD_Size"},
                                          {5, "", F::Trimmed, "BD_Unit"},
                                          {6, "", F::Number, "BD_Qty"},
                                          {7, "", F::Number, "BD_TSPrice"},
                                          {8, "", F::Number, "BD_EPrice"},
                                          {9, "", F::Number, "BD_SUBTPRICE"},
                                          {11, "", F::Field, "BD_MNEGATIVE"},
                                          {12, "", F::Field, "BD_LNEGATIVE"},
                                          {13, "", F::Field, "BD_ENEGATIVE"},
                                          {14, "", F::Field, "BD_Acode"},
                                          {15, "", F::Field, "BD_Class"},
                                          {16, "", F::Field, "BD_Kind"},
                                          {17, "", F::Number, "BD_ORIQTY"},
                                          {18, "", F::Field, "BD_RowId"}}};
    return form == TDetailForm::LME ? lme : unified;
}

bool ReplaceRowQualifies(TDetailForm form, int editionNo, const std::string& bidKind, int judgeWay,
                         const std::string& rowClass, const std::string& rowKind) {
    // The rowClass and rowKind pair must be a price row under TStoredRowKind, and the bid kind
    // must be exactly "2". Otherwise the row never qualifies, whatever the form, edition or judge
    // way.
    if (!TStoredRowKind{rowClass, rowKind, {}, {}}.PriceRow() || bidKind != "2") return false;
    // LME qualifies only in edition 1, under judge ways 5, 6, 7, 8 or 13.
    if (form == TDetailForm::LME)
        return editionNo == 1 &&
               (judgeWay == 5 || judgeWay == 6 || judgeWay == 7 || judgeWay == 8 || judgeWay == 13);
    // The unified form needs edition 2, 3 or 7 and a judge way that job 97 serves. For example,
    // edition 3 with judge way 7 gives false here, while LME in edition 1 with judge way 7 gives
    // true.
    return (editionNo == 2 || editionNo == 3 || editionNo == 7) && ServesSubcontractDetail(judgeWay);
}

} // namespace morvane::subcontract
