// The statements of the review workbooks. Each is run by the database engine as it stands: the
// reference prices are the engine's round(trim(...)) of its own text form of a real, group
// numbers are compared as texts (BETWEEN '1' AND '99'), and the labels are the statements' own
// UTF-8 texts. Every cut of a product to its whole part goes through CutProduct.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane::review {

// ---- the price lists ----

// Rule A's variant: the bid price P is a violation when P `Operator` S x 0.997 for a survey
// price S <> 0; the reference price is round(trim(S x 0.997 + C), Decimals), 0 when S = 0.
struct TPriceFloorVariant {
    const char* Operator; // "<" or "<="
    const char* C;        // the constant added, as SQL text
    int Decimals;
};

// Job 30's variant by edition: 2 "<=" 0.05 to one decimal, 1, 4 and 5 "<" 0.04999 to one
// decimal, 7 "<=" 0.05 whole; none (the edition is refused) for the others.
std::optional<TPriceFloorVariant> PerformancePriceFloor(int editionNo);
// Job 108's: editions 1, 2, 4 to 7, 9 and 10 "<" 0.04999 to one decimal; edition 8 the same
// when StrToCurr(fileSpecVer) is above 7.8, else "<=" 0.5 whole (raises EConvertError for a
// version that is no number); none for the others.
std::optional<TPriceFloorVariant> MarketPriceFloor(int editionNo, const std::string& fileSpecVer);
// Whether job 108 serves the edition (the version is only read once the list is made).
bool ServesMarketPriceViolations(int editionNo);

// Rule A: the A-coded, unchanged items (kinds other than "4" and "7") with a price kind under the
// floor, by part and row code. Columns: BP_NAME, BD_DETAILCD, BD_ACODE, BD_NAME, BD_SIZE, BD_UNIT,
// BD_QTY, BD_MPRICE, BD_LPRICE, BD_EPRICE, MSPRICE, LSPRICE, ESPRICE, BP_CD.
std::string PriceViolationSql(const TPriceFloorVariant& variant);
// Job 110: the same items under the survey price itself, the references round(S, 1).
std::string BelowSurveyPriceSql();
// Rule B (job 35): changed items priced above 110 % of their survey total, only for a bid
// reviewed by judge way 3 or 4. Columns: BP_NAME, BD_DETAILCD, BD_ACODE, BD_NAME, BD_SIZE,
// BD_UNIT, BD_QTY, BD_TPRICE, BD_TSPRICE (the 110 % value), BP_CD.
std::string UnitPriceViolationSql();
// The standard price table (jobs 109 and 31) by A_NO. Columns: A_NO, A_PART (two characters),
// A_CODE, A_DES, A_SIZE, A_UNIT, A_MEMO, A_TCOST, A_MCOST, A_LCOST, A_ECOST.
std::string ReferencePriceListSql();

// ---- the review-group workbooks ----

// Job 28: the review groups "1" to "9999" with their survey amounts, one row per item of the
// group for judge ways 5, 6, 11 and 13 (6: the design name, size and unit of a group whose
// quantities may change), and the total row "합계" last. Columns: BE_ESTIMATEGJ ("제N공종"),
// ORDER_NUM, BE_MSCOST, BE_LSCOST, BE_ESCOST, BE_TSCOST, BE_PERMITQTY ("허용" or ""), then for
// the item variants the name, size and unit.
std::string ReviewGroupAmountSql(int judgeWay);
// Jobs 86 ("99") and 94 ("999"): per review group "1" to lastGroup its bid sum G, its share of
// the direct cost D, its survey sum S and G / S, and whether a reason paper is needed and
// registered; the quotients real (G x 1.0) and the marks decided on the ratio rounded to four
// decimals. Columns: IT_ESTIMATEGJ, IT_SUMTCOST, IT_ESTMATERATIO, IT_SUMTSCOST, IT_SUMRATIO,
// IT_YN, IT_REASON.
std::string ReviewGroupSummarySql(const std::string& lastGroup);
// Job 36: the current and deleted items of the review groups with their bid (A) and design (B)
// prices and amounts and A/B %, in sheet order. Columns: IT_ESTMATEGJ, IT_PARTNAME, BD_NAME,
// BD_SIZE, BD_UNIT, BD_ORIQTY, BD_MPRICE, BD_LPRICE, BD_EPRICE, BD_TPRICE, BD_TCOST,
// BD_MSPRICE, BD_LSPRICE, BD_ESPRICE, BD_TSPRICE, BD_SULCOST, BD_PERCENTCOST, then BD_KIND,
// BD_QTY, BD_MEMO, BD_ACODE, BD_DETAILCD, BP_CD and IT_ORDER (the label as an integer, the
// first sort key).
std::string ReviewReasonItemSql();
// Jobs 29 and 88: the major materials (ED_ITEMKIND 2) among the items, for job 88 only the
// subcontracted ones. Columns: BP_NAME, BD_DETAILCD, BD_NAME, BD_SIZE, BD_UNIT, BD_QTY, BD_TSPRICE.
std::string MajorMaterialSql(bool subcontractedOnly);

// ---- the check lists ----

// Rule C's variants of the change in percent: A (edition 3) rounds the change to four decimals
// before dividing; B (editions 1, 2, 4 and 5) divides the change rounded to five decimals and
// rounds the quotient's first 16 characters. None: job 52 refuses the edition.
enum class TQtyViolationVariant { A, B };
std::optional<TQtyViolationVariant> QtyViolationVariant(int editionNo);
// Job 52: the bill rows whose quantity lies under the design quantity by at most 1 % of it, by
// part and row code. Columns: BD_DETAILCD, BPCD, BPNAME, BDNAME, BDSIZE, BDUNIT, BDORIQTY,
// BDQTY, CHGPERCENT (a text).
std::string QtyViolationSql(TQtyViolationVariant variant);
// Rule D (job 70): the items with an agreed rate (BID_DETAIL_INFO kind "H01"), unordered.
// Columns: BD_NAME, BD_SIZE, BD_UNIT, BD_TCOST (A), BD_DESIGNCOST (B: the three design amounts,
// each cut to its whole part), BDI_VALUE (the rate as text), BD_CONFCOST (A / B in percent as
// text: cut to four decimals for a rate with a ".", else to the whole percent; empty when B is 0).
// Both divide as real numbers, so amounts stored as integers give the percent, not 0.
std::string NegotiationRateSql();
// Job 71: the reason titles (BR_ITEMID, BR_TITLE) with BR_ORDER <> 0, by BR_ORDER.
std::string ReasonTitleSql();
// Job 71: the reason papers by review group as a number, then BR_NO. Columns: BR_ESTIMATEGJ,
// BR_NO, BR_TITLE, BR_REASON1 to BR_REASON5.
std::string ReasonPaperListSql();
// Job 72: the added items (BID_DETAILADD) by their codes. Columns: BP_CD (9000000), BD_DETAILCD
// (9000000 + BDA_DETAILCD), PRTDATE (:PRTDATE), SECTION2 ("신규"), ED_NUM (""), BD_NAME,
// BD_SIZE, BD_UNIT, BD_QTY, BD_MPRICE, BD_LPRICE, BD_EPRICE, BD_TPRICE, BD_MCOST, BD_LCOST,
// BD_ECOST, BD_TCOST, BD_ESTIMATEGJ, BD_BUYTAX ("매입세" for a row whose BD_BUYTAX is 1, else "").
std::string AddedItemSql();

} // namespace morvane::review
