// The partner bills' statements (see PartnerBillQueries.h). The coded bill query is put together
// from the shared pieces of BillQueries; the generated memo is one CASE whose first true branch
// decides: the kinds the bidder does not price, then the job's own entries, then the group rows.
#include "jobs/bills/PartnerBillQueries.h"

#include "jobs/bills/BillQueries.h"

#include <vector>

namespace morvane::bills {

namespace {

// A memo entry of a job: the condition on the bill row (a) and the bid header (c), and the text.
struct TMemoEntry {
    std::string When;
    const char* Text;
};

const char* const QtyAndPrice = "물량내역수정 허용 공종(수량,단가)";
const char* const QtyOnly = "물량내역수정 허용 공종(수량)";
const char* const Modifiable = "물량내역수정 허용 공종";

// An item with a price-basis code whose quantity is permitted, of the ordering organisations.
std::string PermittedCodedItem(const char* orgs) {
    return "c.BI_ORDERORGID IN (" + std::string(orgs) +
           ") AND a.BD_Class = 'S' AND a.BD_Acode <> '' AND a.BD_NPERMITQTY = '0'";
}

// An item of a review group whose quantity is permitted, under the judge ways.
std::string PermittedReviewedItem(const char* judgeWays) {
    return "c.BI_JudgeWay IN (" + std::string(judgeWays) +
           ") AND a.BD_Class = 'S' AND a.BD_EstimateGJ <> '0' AND a.BD_NPERMITQTY = '0'";
}

std::vector<TMemoEntry> MemoEntries(TBillJob job) {
    switch (job) {
    case TBillJob::Partner:
        return {{PermittedCodedItem("'108'"), QtyAndPrice}, {PermittedReviewedItem("'6'"), Modifiable}};
    case TBillJob::PartnerWithIndustry:
        return {{PermittedCodedItem("'101', '102'"), QtyAndPrice},
                {PermittedCodedItem("'103'"), QtyOnly},
                {PermittedReviewedItem("'7'"), Modifiable}};
    default:
        return {{PermittedCodedItem("'101', '102', '104', '105', '106', '107', '113'"), QtyAndPrice},
                {PermittedCodedItem("'103'"), QtyOnly},
                {PermittedCodedItem("'108', '109'"), Modifiable},
                {PermittedReviewedItem("'3', '4', '6'"), Modifiable}};
    }
}

std::string Memo(TBillJob job) {
    std::string sql = "CASE";
    sql += BillSqlPieces().KindMemo;
    for (const TMemoEntry& e : MemoEntries(job))
        sql += "\n WHEN " + e.When + " THEN '" + e.Text + "'";
    return sql + "\n WHEN a.BD_Class = 'G' THEN '공종(입력불가)'\n ELSE '' END AS BD_Memo1";
}

} // namespace

std::string PartnerBillSql(TBillJob job) {
    // Names of levels outside 1-12 and the sizes, quantities and design quantities of group rows
    // stay empty; the quantity change is empty where a quantity is missing.
    std::string sql = R"(SELECT a.BD_DetailCd, IFNULL(a.ED_NUM, '') AS ED_NUM, a.BD_Class,
 CASE WHEN a.BD_Level BETWEEN 1 AND 12 THEN a.BD_Name ELSE '' END AS BD_Name,
 CASE WHEN a.BD_Class = 'S' THEN a.BD_Size ELSE '' END AS BD_Size,
 CASE WHEN a.BD_Class = 'S' THEN a.BD_Qty END AS BD_Qty,
 CASE WHEN a.BD_Class = 'S' THEN IFNULL(a.BD_ORIQty, 0) END AS BD_ORIQTY,
 a.BD_Qty - a.BD_ORIQty + IFNULL(b.BD_ADDQTY, 0) AS INCRQTY,
 )";
    const TBillSqlPieces& piece = BillSqlPieces();
    sql += piece.UnitOfRow;
    sql += piece.Prices;
    sql += ",\n IFNULL(a.BD_Acode, '') AS BD_ACode, IFNULL(a.BD_OriCode, '') AS BD_ORICODE,\n ";
    sql += Memo(job);
    sql += ",\n a.BD_Memo AS BD_Memo2,\n ";
    sql += piece.DetailKind;
    sql += ",\n ";
    sql += job == TBillJob::Partner ? piece.ReviewGroup : piece.BuyTaxColumns;
    sql += piece.RowsOfPart;
    sql += job == TBillJob::PartnerBid ? " AND (a.BD_SUBCONT = :SUBCONT OR a.BD_Class = 'G')"
                                       : " AND (a.BD_SUBCONT = '1' OR a.BD_Class = 'G')";
    return sql;
}

std::string PartnerStoredRowsSql(TBillJob exportJob) {
    if (exportJob != TBillJob::PartnerBid) return AdequacyStoredRowsSql(TBillJob::PartnerAdequacy);
    return CompactStoredRowsSql(false) + " AND (a.BD_SUBCONT = :SUBCONT OR a.BD_Class = 'G')";
}

} // namespace morvane::bills
