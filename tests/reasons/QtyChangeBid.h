// A small bid with one changed item of every sort the quantity-change reason papers tell apart,
// for the query tests and the workbook jobs' end-to-end tests.
#pragma once

#include "tests/testkit/TestKit.h"
#include "tools/samplebid/SampleBid.h"

namespace morvane::reasons::test {

struct TQtyChangeBidOptions {
    int EditionNo = 2;
    int JudgeWay = 10;
    // Also an item whose quantity rose by an added quantity of 5 (the variants tell it apart).
    bool RaisedItem = true;
    // A second part "건축공사" (code "2") of unchanged items after the first.
    bool SecondPart = false;
};

// One part "토목공사" of part code "1". Its items, in code order, as the tests name them:
//  Lowered: the quantity lowered from 2 above it, no added quantity, the reason with a CR LF;
//  Renamed: only the name changed ("기존 " before the current name in the design), quantity kept;
//  Raised (RaisedItem): the design quantity 1 below the current one and an added quantity of 5,
//          no reason, review group "0";
//  a deleted item of code 900 with its reason;
//  a new item of BID_DETAILADD (code 1), reason with a lone CR;
//  a newly registered item of BID_DETAILNEWREG (code 800) with an added-quantity row of 1.5.
// No other change marks, added quantities, deleted, added or registered rows.
TSampleBid QtyChangeBid(const TQtyChangeBidOptions& options = {});

// The bid of the changed statements (jobs 123 and 146): QtyChangeBid with the second part, the
// first part's order numbers 50 times the item code (texts "50" to "600", so that text order
// and number order differ), the fourth item turned into an item the change inserted
// (BD_ITEMMODIFIED "2", no design name, design quantity 0) and the registered item's order
// number "125", between the second and third item.
TSampleBid ChangedStatementBid(int judgeWay);

// The three changed items' rows in the bid (Lowered, Renamed, Raised; Raised null without it).
struct TQtyChangeItems {
    const TSampleRow* Lowered = nullptr;
    const TSampleRow* Renamed = nullptr;
    const TSampleRow* Raised = nullptr;
};
TQtyChangeItems QtyChangeItems(const TSampleBid& bid);

// The PDF path of a run's one report, checked to be of the form; "" (and a failure) otherwise.
std::string ReportPdf(const TRunResult& r, const std::string& form);

} // namespace morvane::reasons::test
