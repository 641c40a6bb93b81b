// The bill statements (see BillQueries.h). Each is put together from fixed pieces; the generated
// memo is one CASE whose first true branch decides.
#include "jobs/bills/BillQueries.h"

#include <algorithm>

namespace morvane::bills {

namespace {

// The bill rows of the part with the single bid header row and the added quantities. Kind "6"
// (the rate and sundry lines of the cost statement) never reaches a bill.
const char* const From = R"(
FROM Bid_Detail a
CROSS JOIN (SELECT BI_ORDERORGID, BI_JudgeWay FROM Bid_Info LIMIT 1) c
LEFT JOIN BID_DETAILADDQTY b ON b.BP_CD = a.BP_CD AND b.BD_DetailCd = a.BD_DetailCd
WHERE a.BP_CD = :BP_CD AND IFNULL(a.BD_Kind, '') <> '6')";

// The quantity change; the grid writes it rounded to 5 decimals, without exponent.
const char* const IncrQty =
    "IFNULL(a.BD_Qty, 0) - IFNULL(a.BD_ORIQty, 0) + IFNULL(b.BD_ADDQTY, 0) AS INCRQTY";

// A group row shows its unit only when its quantity is above 1.
const char* const UnitOfRow =
    "CASE WHEN a.BD_Class = 'G' THEN CASE WHEN a.BD_Qty > 1 THEN a.BD_Unit ELSE '' END "
    "ELSE a.BD_Unit END AS qx_Unit";

// The detail kind: by ED_ITEMKIND when the row has an empty price-basis code, else the label.
const char* const DetailKind = R"(CASE WHEN a.BD_Acode = '' THEN CASE a.ED_ITEMKIND
   WHEN '1' THEN '기타사유평가' WHEN '2' THEN '주요자재' WHEN '3' THEN '단일직종 노무비'
   WHEN '4' THEN '일반자재' WHEN '5' THEN '품질시험비' WHEN '6' THEN '환경관리비'
   WHEN '7' THEN '신기술(특허)적용' ELSE '' END
 ELSE :PriceBasis END AS ED_ITEMKIND)";

// The four unit prices and the four amounts as stored; the grid shows them on item rows only
// and "0" on every other row.
const char* const Prices = ",\n a.BD_MPrice, a.BD_LPrice, a.BD_EPrice, a.BD_TPrice, a.BD_MCost, a.BD_LCost, "
                           "a.BD_ECost, a.BD_TCost";

const char* const Permitted = "a.BD_NPERMITQTY = '0'";

// The review group of a row: empty for a group row, the group's name or number for the others.
const char* const ReviewGroup =
    R"(CASE WHEN a.BD_Class = 'G' THEN '' WHEN a.BD_EstimateGJ = '0' THEN '심사제외'
   WHEN a.BD_EstimateGJ = 'B' THEN '간접노무비' WHEN a.BD_EstimateGJ = 'C' THEN '경비등합계'
   WHEN a.BD_EstimateGJ = 'D' THEN '일반관리비' WHEN a.BD_EstimateGJ BETWEEN '1' AND '9999' THEN a.BD_EstimateGJ
   ELSE '심사제외' END AS BD_EstimateGJ)";

// The buy-tax mark, the insured quantity and the trade name of an item; a blank on group rows.
const char* const BuyTaxColumns =
    R"(CASE WHEN a.BD_Class <> 'S' THEN '' WHEN a.BD_BuyTax = '1' THEN '대상' WHEN a.BD_BuyTax = '0' THEN ' '
   ELSE '' END AS BD_BUYTAX,
 CASE WHEN a.BD_Class = 'G' THEN ' ' ELSE a.BD_INSURANCEQTY END AS BD_INSURANCEQTY,
 CASE WHEN a.BD_Class = 'G' THEN ' ' ELSE a.BD_WORKNAME END AS BD_WORKNAME)";

// ---- jobs 51 and 90 ----

std::string AdequacyMemo(TBillJob job, int editionNo) {
    const bool partner = job == TBillJob::PartnerAdequacy;
    // Edition 4 runs the same memo for both jobs, judge ways 3 and 4 only.
    const std::string judgeWays = partner && editionNo != 4 ? "'3', '4', '7'" : "'3', '4'";
    const std::string tail = "\n WHEN c.BI_JudgeWay IN (" + judgeWays +
                             ") AND a.BD_Class = 'S' AND a.BD_EstimateGJ <> '0' AND " + Permitted +
                             " THEN '물량내역수정 허용 공종'"
                             "\n WHEN a.BD_Class = 'G' THEN '공종(입력불가)'\n ELSE '' END AS BD_Memo1";
    if (editionNo == 4) {
        // The names of the line kinds come from the bid's own code list.
        const std::string kindName = "(SELECT k.BC_NAME1 FROM BID_COMCODE k WHERE k.BC_CODEGUBUN = 'KIND' "
                                     "AND k.BC_CODE = a.BD_Kind LIMIT 1)";
        return "CASE\n WHEN (a.BD_Class = 'S' AND a.BD_Kind IN ('1', '2', '3', '7')) OR a.BD_Kind = '4' "
               "THEN " +
               kindName + " || '(입력불가)'\n WHEN a.BD_Class = 'S' AND a.BD_Kind IN ('5', '6') THEN " +
               kindName + "\n WHEN a.BD_Class = 'S' AND a.BD_Acode <> '' AND " + Permitted +
               " THEN '물량내역수정 허용 공종(수량,단가)'" + tail;
    }
    std::string sql = R"(CASE
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '1' THEN '무대(입력불가)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '2' THEN '관급자재내역(입력불가)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '3' THEN '관급자재공종(입력불가)'
 WHEN a.BD_Kind = '4' THEN '미확정설계공종(PS)(입력불가)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '5' THEN '제요율적용제외공종'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '6' THEN '제경비'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '7' THEN 'PS내역(입력불가)')";
    if (partner || editionNo == 1)
        sql += R"(
 WHEN c.BI_ORDERORGID = '101' AND a.BD_Class = 'S' AND a.BD_Kind = '9' THEN '안전관리비(입력불가)'
 WHEN c.BI_ORDERORGID = '101' AND a.BD_Class = 'S' AND a.BD_Kind = '18' THEN '품질관리비(입력불가)')";
    const std::string permitItem =
        "\n WHEN a.BD_Class = 'S' AND a.BD_Acode <> '' AND " + std::string(Permitted);
    sql += permitItem + " AND c.BI_ORDERORGID IN (" + (partner ? "'101', '102'" : "'101', '102', '105'") +
           ") THEN '물량내역수정 허용 공종(수량,단가)'";
    sql += permitItem + " AND c.BI_ORDERORGID = '103' THEN '물량내역수정 허용 공종(수량)'";
    return sql + tail;
}

// ---- jobs 95 and 160 ----

const char* const CompactMemo = R"(CASE
 WHEN a.BD_Kind = '4' THEN '미확정설계공종(PS)(입력불가)'
 WHEN c.BI_ORDERORGID = '113' AND a.BD_Class = 'S' THEN CASE a.BD_Kind
   WHEN '1' THEN '무대(입력불가)' WHEN '2' THEN '사급자재내역(입력불가)' WHEN '3' THEN '사급자재공종(입력불가)'
   WHEN '5' THEN '제요율적용제외공종' WHEN '7' THEN 'PS내역(입력불가)'
   WHEN '9' THEN '건설공사안전관리비I(입력불가)' WHEN '11' THEN '안전관리비(입력불가)'
   WHEN '12' THEN '건설공사안전관리비II(입력불가)' WHEN '13' THEN 'TAB용역비' WHEN '17' THEN '품질관리비(입력불가)'
   ELSE CASE WHEN a.BD_Acode <> '' AND a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종(수량,단가)' ELSE '' END END
 WHEN c.BI_ORDERORGID IN ('114', '116') AND a.BD_Class = 'S' THEN CASE a.BD_Kind
   WHEN '1' THEN '무대(입력불가)' WHEN '2' THEN '사급자재내역(입력불가)' WHEN '3' THEN '사급자재공종(입력불가)'
   WHEN '5' THEN '제요율적용제외공종' WHEN '7' THEN 'PS내역(입력불가)' WHEN '9' THEN '안전관리비(입력불가)'
   WHEN '10' THEN 'TAB' WHEN '11' THEN '안전관리비(입력불가)' WHEN '17' THEN '품질관리비(입력불가)'
   ELSE CASE WHEN a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종' ELSE '' END END
 WHEN a.BD_Class = 'S' AND a.BD_Kind IN ('1', '2', '3', '5', '7', '11', '17') THEN CASE a.BD_Kind
   WHEN '1' THEN '무대(입력불가)' WHEN '2' THEN '관급자재내역(입력불가)' WHEN '3' THEN '관급자재공종(입력불가)'
   WHEN '5' THEN '제요율적용제외공종' WHEN '7' THEN 'PS내역(입력불가)' WHEN '11' THEN '안전관리비(입력불가)'
   ELSE '품질관리비(입력불가)' END
 WHEN c.BI_ORDERORGID = '111' AND a.BD_Class = 'S' THEN CASE a.BD_Kind
   WHEN '9' THEN '안전관리비(입력불가)' WHEN '10' THEN 'TAB' WHEN '12' THEN '품질시험및관리비(입력불가)'
   WHEN '13' THEN '사급자재비' WHEN '14' THEN 'PS공사(입력불가)' WHEN '15' THEN '폐기물처리비'
   WHEN '16' THEN '지정폐기물처리비' WHEN '18' THEN '안전관리비(입력불가)' ELSE '' END
 WHEN c.BI_ORDERORGID = '110' AND a.BD_Class = 'S' THEN CASE
   WHEN a.ED_ITEMKIND = '11' AND a.BD_Kind = '8' THEN 'TAB(PS/입력불가)' WHEN a.BD_Kind = '8' THEN 'TAB'
   WHEN a.ED_ITEMKIND = '11' AND a.BD_Kind = '9' THEN '설치-완제품비(PS/입력불가)'
   WHEN a.BD_Kind = '9' THEN '설치-완제품비'
   WHEN a.ED_ITEMKIND = '11' AND a.BD_Kind = '10' THEN '임목폐기물(PS/입력불가)'
   WHEN a.BD_Kind = '10' THEN '임목폐기물' ELSE '' END
 WHEN c.BI_ORDERORGID = '115' AND a.BD_Class = 'S' THEN CASE a.BD_Kind
   WHEN '9' THEN '안전관리비(입력불가)' WHEN '10' THEN 'TAB'
   ELSE CASE WHEN a.BD_Acode <> '' AND a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종(수량,단가)' ELSE '' END END
 WHEN c.BI_ORDERORGID IN ('101', '102', '104', '105', '106', '107') AND a.BD_Class = 'S' AND a.BD_Acode <> ''
   AND a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종(수량,단가)'
 WHEN c.BI_ORDERORGID = '103' AND a.BD_Class = 'S' AND a.BD_Acode <> '' AND a.BD_NPERMITQTY = '0'
   THEN '물량내역수정 허용 공종(수량)'
 WHEN c.BI_ORDERORGID IN ('108', '109') AND a.BD_Class = 'S' AND a.BD_Acode <> '' AND a.BD_NPERMITQTY = '0'
   THEN '물량내역수정 허용 공종'
 WHEN c.BI_JudgeWay IN ('3', '4', '6') AND a.BD_Class = 'S' AND a.BD_EstimateGJ <> '0' AND a.BD_NPERMITQTY = '0'
   THEN '물량내역수정 허용 공종'
 WHEN a.BD_Class = 'G' THEN '공종(입력불가)'
 ELSE '' END AS BD_Memo1)";

} // namespace

std::string AdequacyBillSql(TBillJob job, int editionNo) {
    const bool partner = job == TBillJob::PartnerAdequacy;
    std::string sql =
        R"(SELECT '_' AS BD_First, a.BD_DetailCd, a.BD_Class, a.ED_NUM, a.BD_Level, a.BP_Cd, a.BD_PCd,
 a.BD_SundryPos, a.BD_QTYMODIFIED, a.BD_ITEMMODIFIED, a.BD_Kind, a.BD_MNEGATIVE, a.BD_LNEGATIVE,
 a.BD_ENEGATIVE, a.BD_ESTIMATEKIND, a.BD_OriName, a.BD_OriSize, a.BD_OriUnit,
 (SELECT e.BE_PermitQty FROM BID_ESTIMATEINFO e WHERE e.BE_EstimateGJ = a.BD_EstimateGJ LIMIT 1) AS BE_PERMITQTY,
 a.BD_Name,
 CASE WHEN a.BD_Class = 'G' THEN '' ELSE a.BD_Size END AS BD_Size,
 CASE WHEN a.BD_Class = 'G' THEN '' ELSE a.BD_Unit END AS BD_Unit,
 )";
    sql += UnitOfRow;
    sql += R"(,
 CASE WHEN a.BD_Class = 'G' THEN NULL ELSE a.BD_Qty END AS BD_Qty,
 CASE WHEN a.BD_Class = 'G' THEN NULL ELSE IFNULL(a.BD_ORIQty, 0) END AS BD_ORIQTY,
 CASE WHEN a.BD_Class = 'G' THEN NULL ELSE IFNULL(a.BD_Qty, 0) + IFNULL(b.BD_ADDQTY, 0) END AS COMMTQTY,
 )";
    sql += IncrQty;
    sql += Prices;
    sql += ",\n IFNULL(a.BD_OriCode, '') AS BD_OriCode, IFNULL(a.BD_Acode, '') AS BD_Acode,\n ";
    sql += ReviewGroup;
    sql += ",\n ";
    sql += AdequacyMemo(job, editionNo);
    sql += ",\n a.BD_Memo AS BD_Memo2,\n ";
    sql += DetailKind;
    sql += ",\n ";
    sql += BuyTaxColumns;
    if (partner) sql += ",\n a.BD_SUBCONT";
    sql += From;
    if (partner) sql += " AND (a.BD_SUBCONT = '1' OR a.BD_Class = 'G')";
    return sql;
}

std::string CompactBillSql(int editionNo, bool itemsOnly) {
    std::string sql = R"(SELECT a.BD_DetailCd, a.BD_Class,
 CASE WHEN a.BD_Level BETWEEN 1 AND 12 THEN a.BD_Name ELSE '' END AS BD_Name,
 CASE WHEN a.BD_Class = 'S' THEN a.BD_Size ELSE '' END AS BD_Size,
 )";
    sql += UnitOfRow;
    sql += ",\n CASE WHEN a.BD_Class = 'S' THEN IFNULL(a.BD_ORIQty, 0) END AS BD_ORIQTY,\n ";
    sql += IncrQty;
    sql += Prices;
    sql += ",\n IFNULL(a.BD_OriCode, '') AS BD_ORICODE,\n ";
    sql += CompactMemo;
    sql += ",\n a.BD_Memo AS BD_Memo2,\n ";
    sql += DetailKind;
    if (editionNo == 10) sql += ",\n CASE WHEN a.BD_Class = 'G' THEN '공종' ELSE '내역' END AS BDCLASSNM";
    if (editionNo == 12)
        sql += ",\n CASE a.BD_BUYTAXCALCTYPE WHEN '1' THEN '공동주택' WHEN '2' THEN '업무근생' "
               "WHEN '3' THEN '지하주차장' ELSE '' END AS BD_BUYTAXCALCTYPE_NM";
    sql += From;
    if (itemsOnly) sql += " AND IFNULL(a.BD_Kind, '') <> '1' AND a.BD_Class = 'S'";
    return sql;
}

// ---- the imports ----

namespace {

// The stored-rows columns every import reads: codes, names, prices, flags and survey prices.
const char* const StoredColumns =
    R"(a.rowid AS BD_RowId, a.BD_DetailCd, a.BP_Cd, a.BD_Name, a.BD_Size, a.BD_Unit, a.BD_Class,
 a.BD_Kind, a.BD_MPrice, a.BD_LPrice, a.BD_EPrice, a.BD_Acode, a.BD_MNEGATIVE, a.BD_LNEGATIVE,
 a.BD_ENEGATIVE, a.BD_MsPrice, a.BD_LsPrice, a.BD_EsPrice, a.BD_ORIQTY)";

// The bill rows of the part, as the exports choose them (BillQueries' From).
const char* const StoredRowsOfPart = "\nWHERE a.BP_CD = :BP_CD AND IFNULL(a.BD_Kind, '') <> '6'";

} // namespace

std::string CompactStoredRowsSql(bool itemsOnly) {
    std::string sql = "SELECT ";
    sql += StoredColumns;
    sql += ", a.ED_ITEMKIND,\n ";
    sql += UnitOfRow;
    sql += ",\n CASE WHEN a.BD_Class = 'G' THEN '' WHEN a.BD_Class = 'S' THEN a.BD_Qty END AS BD_Qty"
           "\nFROM Bid_Detail a";
    sql += StoredRowsOfPart;
    if (itemsOnly) sql += " AND IFNULL(a.BD_Kind, '') <> '1' AND a.BD_Class = 'S'";
    return sql;
}

std::string AdequacyStoredRowsSql(TBillJob exportJob) {
    std::string sql = "SELECT ";
    sql += StoredColumns;
    sql += ", a.BD_Qty, a.ED_NUM";
    if (exportJob == TBillJob::GroupPermit)
        sql += ", b.BE_EstimateGJ, b.BE_PermitQty\nFROM Bid_Detail a\nLEFT JOIN BID_ESTIMATEINFO b "
               "ON b.BE_EstimateGJ = a.BD_EstimateGJ AND b.BE_PermitQty = 1";
    else
        sql += "\nFROM Bid_Detail a";
    sql += StoredRowsOfPart;
    if (exportJob == TBillJob::PartnerAdequacy) sql += " AND (a.BD_SUBCONT = '1' OR a.BD_Class = 'G')";
    return sql;
}

const char* BillRowsOfPartSql() {
    return From;
}

const char* BillQuantityRowIdsSql() {
    return "SELECT rowid AS BD_RowId, BD_DetailCd FROM BID_EXIMPORT WHERE BP_Cd = :BP_CD";
}

// One sort key of a row, as SQLite's ORDER BY compares the values of a column.
struct TBillRanker::TSortKey {
    int Kind = 0; // 0 NULL, 1 number, 2 text
    double Number = 0;
    int Text = -1; // index into the texts

    static TSortKey Of(const TSQLiteTable& table, int col, std::vector<std::string>& texts) {
        TSortKey key;
        if (table.FieldIsNull(col)) return key;
        if (table.FieldIsNumber(col)) {
            key.Number = table.FieldAsDouble(col);
            key.Kind = 1;
        } else { // a text (part codes) or a blob, compared by its bytes
            key.Kind = 2;
            key.Text = static_cast<int>(texts.size());
            texts.push_back(table.FieldAsString(col));
        }
        return key;
    }
    // -1, 0 or 1.
    static int Compare(const TSortKey& a, const TSortKey& b, const std::vector<std::string>& texts) {
        if (a.Kind != b.Kind) return a.Kind < b.Kind ? -1 : 1;
        if (a.Kind == 1) return a.Number < b.Number ? -1 : b.Number < a.Number ? 1 : 0;
        if (a.Kind == 2) return texts[static_cast<std::size_t>(a.Text)].compare(texts[static_cast<std::size_t>(b.Text)]);
        return 0;
    }
};

namespace {

std::vector<const char*> OrderColumns(TBillOrder order) {
    switch (order) {
    case TBillOrder::PartThenDetailCd:
        return {"BP_Cd", "BD_DetailCd"};
    case TBillOrder::OrderNo:
        return {"QX_ORDERNO", "QX_NEWITEM", "BD_DetailCd"};
    case TBillOrder::DetailCd:
        break;
    }
    return {"BD_DetailCd"};
}

} // namespace

struct TBillRanker::TKeys {
    std::vector<int> Cols;
    std::vector<TSortKey> Keys;
    std::vector<std::string> Texts; // values that are no numbers (part codes, codes a host left as text)
};

TBillRanker::TBillRanker(TBillOrder order) : FOrder(order), FKeys(std::make_unique<TKeys>()) {}
TBillRanker::~TBillRanker() = default;

void TBillRanker::Add(TSQLiteTable& table) {
    if (table.Eof()) return;
    TKeys& k = *FKeys;
    if (k.Cols.empty())
        for (const char* name : OrderColumns(FOrder))
            k.Cols.push_back(table.FieldIndex(name));
    const int from = table.Row();
    for (; !table.Eof(); table.Next())
        for (int col : k.Cols)
            k.Keys.push_back(TSortKey::Of(table, col, k.Texts));
    while (table.Row() > from)
        table.Previous();
}

std::vector<int> TBillRanker::Ranks() const {
    const TKeys& k = *FKeys;
    if (k.Cols.empty()) return {};
    const std::size_t width = k.Cols.size();
    const std::size_t n = k.Keys.size() / width;
    std::vector<int> rows(n);
    for (std::size_t i = 0; i < n; ++i)
        rows[i] = static_cast<int>(i);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const TSortKey* ka = &k.Keys[static_cast<std::size_t>(a) * width];
        const TSortKey* kb = &k.Keys[static_cast<std::size_t>(b) * width];
        for (std::size_t c = 0; c < width; ++c)
            if (const int d = TSortKey::Compare(ka[c], kb[c], k.Texts)) return d < 0;
        return false;
    });
    std::vector<int> rank(n);
    for (std::size_t place = 0; place < n; ++place)
        rank[static_cast<std::size_t>(rows[place])] = static_cast<int>(place);
    return rank;
}

namespace {

// Rank of each row by the order's columns, with the order of SQLite's ORDER BY on them.
std::vector<int> RanksBy(TSQLiteTable& table, TBillOrder order) {
    TBillRanker ranker(order);
    ranker.Add(table);
    return ranker.Ranks();
}

} // namespace

TBillRows RunBillQuery(TSQLiteDatabase& db, const std::string& sql, const std::string& partCd,
                       const std::string& priceBasisLabel, TBillOrder order) {
    db.AddParamText(":BP_CD", partCd);
    db.AddParamText(":PriceBasis", priceBasisLabel);
    TBillRows rows{db.GetTable(sql), {}};
    rows.Rank = RanksBy(rows.Table, order);
    return rows;
}

TBillRows RowsInQueryOrder(TSQLiteTable table) {
    TBillRows rows{std::move(table), {}};
    rows.Rank.resize(static_cast<std::size_t>(rows.Table.Count()));
    for (std::size_t i = 0; i < rows.Rank.size(); ++i)
        rows.Rank[i] = static_cast<int>(i);
    return rows;
}

namespace {

// The memo of the lines the bidder does not price, by kind. Kind 6 never reaches a bill
// statement (RowsOfPart leaves it out), so its line changes nothing where a memo lacks it.
struct TKindMemo {
    const char* Kind;
    const char* Text;
};
constexpr TKindMemo KindMemos[] = {{"1", "무대(입력불가)"},         {"2", "관급자재내역(입력불가)"},
                                   {"3", "관급자재공종(입력불가)"}, {"4", "미확정설계공종(PS)(입력불가)"},
                                   {"5", "제요율적용제외공종"},     {"6", "제경비"},
                                   {"7", "PS내역(입력불가)"}};

std::string KindMemoLines() {
    std::string sql;
    for (const TKindMemo& k : KindMemos) {
        sql += "\n WHEN ";
        if (std::string(k.Kind) != "4") sql += "a.BD_Class = 'S' AND ";
        sql += "a.BD_Kind = '" + std::string(k.Kind) + "' THEN '" + k.Text + "'";
    }
    return sql;
}

} // namespace

const TBillSqlPieces& BillSqlPieces() {
    static const std::string kindMemo = KindMemoLines();
    static const TBillSqlPieces pieces{From,        UnitOfRow,     DetailKind,      Prices,
                                       ReviewGroup, BuyTaxColumns, kindMemo.c_str()};
    return pieces;
}

std::string BillRowsOfPartJoining(const std::string& joins) {
    std::string sql = From;
    sql.insert(sql.find("\nWHERE "), "\n" + joins);
    return sql;
}

} // namespace morvane::bills
