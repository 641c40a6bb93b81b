// The statements of job 1 and of the coded bills (see CodedBillQueries.h). Each generated memo
// is one CASE whose first true branch decides.
#include "jobs/bills/CodedBillQueries.h"

#include "jobs/bills/BillQueries.h"

namespace morvane::bills {

namespace {

// The row code, item number, name (levels 1-12 only), size and the quantities; group rows have
// no size and no quantity. The unit and the prices follow from the shared pieces.
const char* const Front = R"(SELECT a.BD_DetailCd, a.BD_Class, a.ED_NUM,
 CASE WHEN a.BD_Level BETWEEN 1 AND 12 THEN a.BD_Name ELSE '' END AS BD_Name,
 CASE WHEN a.BD_Class = 'S' THEN a.BD_Size ELSE '' END AS BD_Size,
 CASE WHEN a.BD_Class = 'S' THEN a.BD_Qty END AS BD_Qty,
 CASE WHEN a.BD_Class = 'S' THEN IFNULL(a.BD_ORIQty, 0) END AS BD_ORIQTY,
 )";

// The columns every coded statement starts with, up to the stored memo.
std::string Leading() {
    const TBillSqlPieces& piece = BillSqlPieces();
    std::string sql = Front;
    sql += piece.UnitOfRow;
    sql += piece.Prices;
    sql += ",\n IFNULL(a.BD_OriCode, '') AS BD_ORICODE, IFNULL(a.BD_Acode, '') AS BD_ACode,"
           "\n a.BD_Memo AS BD_Memo2,\n ";
    return sql;
}

const char* const Permitted = "a.BD_NPERMITQTY = '0'";

// Jobs 113 and 132: after the kinds, the permitted quantities by ordering agency and judge way.
std::string CodedMemo(TBillJob job) {
    std::string sql = "CASE";
    sql += BillSqlPieces().KindMemo;
    if (job == TBillJob::Coded)
        sql += R"(
 WHEN c.BI_ORDERORGID = '101' AND a.BD_Class = 'S' AND a.BD_Kind = '9' THEN '안전관리비(입력불가)'
 WHEN c.BI_ORDERORGID = '101' AND a.BD_Class = 'S' AND a.BD_Kind = '18' THEN '품질관리비(입력불가)')";
    const std::string item = "\n WHEN a.BD_Class = 'S' AND " + std::string(Permitted);
    sql += item + " AND a.BD_Acode <> '' AND c.BI_ORDERORGID IN ('101', '102', '105', '106')" +
           " THEN '물량내역수정 허용 공종(수량,단가)'";
    sql += item + " AND a.BD_Acode <> '' AND c.BI_ORDERORGID = '103' THEN '물량내역수정 허용 공종(수량)'";
    sql += item + " AND c.BI_JudgeWay IN ('7', '8') THEN '물량내역수정 허용 공종'";
    return sql + "\n WHEN a.BD_Class = 'G' THEN '공종(입력불가)'\n ELSE '' END AS BD_Memo1";
}

// Job 133: the line kinds by their names in the bid's "KIND" code list; a kind the list lacks
// gives an empty memo (its line still decides).
std::string KindNameMemo() {
    const std::string name = "(SELECT k.BC_NAME1 FROM BID_COMCODE k WHERE k.BC_CODEGUBUN = 'KIND' "
                             "AND k.BC_CODE = a.BD_Kind LIMIT 1)";
    return "CASE\n WHEN a.BD_Class = 'S' AND a.BD_Kind IN ('1', '2', '3', '7') THEN " + name +
           " || '(입력불가)'\n WHEN a.BD_Class = 'S' AND a.BD_Kind IN ('5', '6') THEN " + name +
           "\n WHEN a.BD_Kind = '4' THEN " + name + " || '(입력불가)'" +
           "\n WHEN a.BD_Class = 'S' AND a.BD_Acode <> '' AND " + Permitted +
           " THEN '물량내역수정 허용 공종(수량,단가)'"
           "\n WHEN c.BI_JudgeWay IN ('3', '4') AND a.BD_Class = 'S' AND a.BD_EstimateGJ <> '0' AND " +
           Permitted +
           " THEN '물량내역수정 허용 공종'"
           "\n WHEN a.BD_Class = 'G' THEN '공종(입력불가)'\n ELSE '' END AS BD_Memo1";
}

} // namespace

std::string GroupPermitBillSql() {
    std::string sql = Leading();
    sql += R"(IFNULL(a.BD_Qty, 0) - IFNULL(a.BD_ORIQty, 0) + IFNULL(b.BD_ADDQTY, 0) AS INCRQTY,
 )";
    sql += BillSqlPieces().ReviewGroup;
    sql += R"(,
 CASE WHEN a.BD_Acode = '' THEN CASE a.ED_ITEMKIND
   WHEN '1' THEN '기타사유평가' WHEN '2' THEN '주요자재' WHEN '3' THEN '단일직종 노무비' ELSE '' END
 ELSE :PriceBasis END AS ED_ITEMKIND,
 CASE)";
    sql += BillSqlPieces().KindMemo;
    sql += R"(
 WHEN c.BI_ORDERORGID = '101' AND a.BD_Class = 'S' AND a.BD_Acode <> '' THEN :PriceBasis || '(수정가능)'
 WHEN c.BI_ORDERORGID = '102' AND a.BD_Class = 'S' AND a.BD_Acode <> '' THEN '실적단가(수정가능)'
 WHEN c.BI_ORDERORGID = '103' AND a.BD_Class = 'S' AND a.BD_Acode <> '' THEN '실적단가(수정불가)'
 WHEN a.BD_Class = 'G' THEN '공종(입력불가)'
 ELSE '' END AS BD_Memo1)";
    return sql + BillSqlPieces().RowsOfPart;
}

std::string CodedBillSql(TBillJob job) {
    std::string sql = Leading();
    sql += "a.BD_Qty - a.BD_ORIQty + IFNULL(b.BD_ADDQTY, 0) AS INCRQTY,\n ";
    sql += BillSqlPieces().DetailKind;
    sql += R"(,
 CASE WHEN a.BD_Class <> 'S' THEN '' WHEN a.BD_BuyTax = '1' THEN '대상' WHEN a.BD_BuyTax = '0' THEN ' '
   ELSE '' END AS BD_BUYTAX,
 CASE WHEN a.BD_Class = 'S' THEN a.BD_INSURANCEQTY ELSE ' ' END AS BD_INSURANCEQTY,
 CASE WHEN a.BD_Class = 'S' THEN a.BD_WORKNAME ELSE ' ' END AS BD_WORKNAME,
 CASE a.BD_ESTIMATEKIND WHEN '1' THEN '가설재 대체 허용' WHEN '2' THEN '[별표 3-5]' ELSE '' END
   AS BD_ESTIMATEKIND,
 )";
    sql += job == TBillJob::CodedEd4 ? KindNameMemo() : CodedMemo(job);
    return sql + BillSqlPieces().RowsOfPart;
}

} // namespace morvane::bills
