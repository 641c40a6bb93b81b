// The queries of the bill-of-quantities statements (내역서) of one part: the item query (one
// printed line per bill row) and the change query (the original design and its change, two
// printed lines per bill row, with deleted rows and the bid's new items). Each job words its
// memo texts a little differently; TStatementTexts names the wording. The part code is the
// bound parameter :BP_CD in both, and in the part-name query.
#pragma once

#include <string>

enum class TStatementTexts {
    Basic,   // job 75: kind names from the "KIND" list of BID_COMCODE
    Org101,  // job 6
    Partner, // jobs 87 and 141
    Full,    // job 44: texts by ordering organisation, more item kinds, increases without added quantity
    // jobs 26, 118 and 122 (design-change detail bills): the item kinds of Full, the kinds of
    // Partner; each job words its own quantity change
    DesignChange,
    // job 123 (changed statement): the kinds of Org101, safety and quality costs in the item
    // query too; the quantity word and mark by the current quantity against the design one
    Changed,
    // job 146 (revisable statement): the item kinds of Full, the kinds of Partner, no quantity
    // word and no quantity mark
    Revisable,
};

// Rows of the part (BD_Kind not "6") in item-code order, with ED_NUM, BD_Size, BD_Acode,
// BD_Memo and the computed qx_Name, qx_Qty, qx_Unit, qx_MPrice ... qx_TCost, qx_EstimateGJ and
// qx_Memo1. partnerRows: only partner rows (BD_SUBCONT 1) and headings.
std::string BidDetailItemSql(TStatementTexts texts, bool partnerRows);

struct TChangeQueryOptions {
    TStatementTexts Texts = TStatementTexts::Basic;
    bool PartnerRows = false; // only partner rows and headings, deleted ones included
    bool DeletedRows = true;  // the part's BID_DETAIL_DEL rows, "변경(삭제)"
    bool NewItems = true;     // for the first part: the heading and the BID_DETAILADD rows, "신규"
    // Every current row (in item-code order) before every deleted row; otherwise one order by
    // item code, a current row before a deleted row of the same code and the new-items heading
    // before the new items.
    bool CurrentRowsFirst = false;
    // The part code the new-items heading and the new items carry (an SQL expression).
    std::string NewItemsPart = ":BP_CD";
    // Items the change inserted into the bill (BD_ITEMMODIFIED "2") show their name, size and
    // unit on the change line as they stand.
    bool InsertedItems = false;
    // The part's newly registered items (BID_DETAILNEWREG) among the current rows, and BD_ORDERNO:
    // current and registered rows by their order number compared as a number, then the deleted
    // rows ("ZZZ"), equal keys by item code.
    bool RegisteredItems = false;
};

// Rows with ED_NUM, SECTION1, SECTION2, BD_CLASS, BD_DETAILCD, the original line (BD_ORINAME,
// BD_ORISIZE, BD_ORIUNIT, BD_ORIQTY, BD_ORIMPRICE ... BD_ORITCOST), the change line (BD_NAME,
// BD_SIZE, BD_UNIT, BD_QTY, BD_MPRICE ... BD_TCOST), BD_MEMO, BD_MEMO2, BD_ACODE, BD_ORICODE and
// BD_ESTIMATEGJ (and BD_ORDERNO with RegisteredItems).
std::string BidDetailChangeSql(const TChangeQueryOptions& options);

// The change memo (BD_MEMO) of a bill row aliased "a" (BD_CLASS, BD_QTYMODIFIED, BD_ITEMMODIFIED,
// ED_ITEMKIND, BD_KIND): for an "S" row what changed, with quantityWord (an SQL expression giving
// ", 물량감소(...)", ", 물량증가(...)" or '') where the quantity changed; then the item kind's
// and the kind's word. Every part begins with ", "; the report drops the first one
// (TBidDetailStatement::JoinChangeMemo). A NULL part adds nothing.
std::string ChangeMemoSql(TStatementTexts texts, const std::string& quantityWord);

// BP_NAME of the Bid_Part row of the part (none when the part has no row).
std::string PartNameSql();
