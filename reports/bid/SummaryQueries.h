// The statements of the summary tables (집계표): the grand summary of the bid, one row per part
// with the separately calculated items (jobs 8 and 156), and the work-type summary of one part
// down to a chosen level (jobs 9 and 155).
//
// The editions differ in the bill-row kinds (BD_KIND) they sum, the kinds they list apart and
// whether the row order is a number or a text; each edition is one row of a variant table, and
// one builder per summary turns a variant into its statement. Every statement orders its rows
// completely: equal orders by part code (grand) or row code (work type), spacer rows by their
// loop number, so "(별도계산항목)" is always the last spacer.
//
// Bound parameters: :PRTDATE (the print date, every statement), :BP_CD (the part code) and
// :LEVEL (the deepest level, an integer, or unbound for no limit: see BindSummaryLevel).
#pragma once

#include <string>
#include <vector>

class TSQLiteDatabase;

// A kind listed apart: its row order (a number or a text, by the variant) and its name.
struct TSummaryKind {
    int Kind = 0;
    std::string Order;
    std::string Name;
};

struct TGrandSummaryVariant {
    bool TextOrder = false;
    std::vector<int> MainKinds;
    std::vector<TSummaryKind> SeparateKinds;
};

// Job 8 of an edition (10, 11 and 13 have their own; every other edition shares one).
const TGrandSummaryVariant& GrandSummaryVariant(int editionNo);
std::string GrandSummarySql(const TGrandSummaryVariant& variant, int judgeWay);
// Job 156, every edition.
std::string RevisableGrandSummarySql();

struct TWorkTypeSummaryVariant {
    bool TextOrder = false;
    std::vector<int> MainKinds;
    std::vector<int> ParentsOfKindsLeftOut; // a row that is the parent of a row of these kinds
    bool TotalOfLevelOne = false;           // the total sums level-1 rows, else item rows
    std::vector<TSummaryKind> SeparateKinds;
};

// Job 9 of an edition (10, 11 and 13 have their own; every other edition shares one).
const TWorkTypeSummaryVariant& WorkTypeSummaryVariant(int editionNo);
std::string WorkTypeSummarySql(const TWorkTypeSummaryVariant& variant);
// Job 155, every edition.
std::string RevisableWorkTypeSummarySql();

// The part's name in the work-type title (qx_PartName): the Bid_Part row of :BP_CD, its part
// letter "A" to "F" as the work's name ("건축", "토목", ...), any other letter as it stands.
std::string WorkTypePartNameSql();
// Whether :BP_CD has any bill row (Bid_Detail, and for job 155 BID_DETAILNEWREG): column N.
std::string PartBillRowCountSql(bool withNewItems);

// Binds :LEVEL for the level argument: a whole number limits the levels; anything else (an empty
// argument included) sets no limit, binding nothing the statement then reads as NULL.
void BindSummaryLevel(TSQLiteDatabase& db, const std::string& levelArgument);
