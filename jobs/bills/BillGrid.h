// The bill grid: the invisible table of texts a bill export fills from its query (row 0 the
// heads, row r the result row r) and hands to its sheet writer.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillQueries.h"
#include "platform/ColumnGrid.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class Tfrm_Progress;

namespace morvane::bills {

// Sizes the grid to the layout's columns and the bill's rows + 1, writes the heads into row 0
// and fills grid row k from the bill's k-th row, stepping the progress gauge once per row when a
// progress window is given.
void FillBillGrid(TColumnGrid& grid, const TBillGridLayout& layout, TBillRows& bill, Tfrm_Progress* progress);

// RunBillQuery then FillBillGrid (without a progress window), the statement run while the
// caller does other work: it starts at once on a thread of its own, with the parameters queued
// on the connection, and the connection is lent to that thread (TSQLiteDatabase::Lend) until
// Fill returns or the fetch is dropped: a call on it from elsewhere meanwhile raises
// std::logic_error. Fill writes the rows into the grid while they
// are fetched, so the whole result is never held at once, and returns the number of result rows
// (the grid holds them in rows 1 ..); a failure of the statement is raised rather than one of
// the grid. A fetch dropped before Fill ends its statement and waits for its thread.
class TBillGridFetch {
public:
    TBillGridFetch(TSQLiteDatabase& db, const std::string& sql, const std::string& partCd,
                   const std::string& priceBasisLabel, TBillOrder order);
    ~TBillGridFetch();
    TBillGridFetch(const TBillGridFetch&) = delete;
    TBillGridFetch& operator=(const TBillGridFetch&) = delete;
    int Fill(TColumnGrid& grid, const TBillGridLayout& layout); // once

private:
    static constexpr int PartRows = 1024;
    TBillOrder FOrder;
    std::mutex FLock;
    std::condition_variable FReady;
    std::deque<TSQLiteTable> FParts;
    std::vector<TSQLiteTable> FDone; // parts written into the grid, for the fetch to fill again
    bool FFetched = false, FStop = false;
    std::exception_ptr FQueryError;
    std::optional<TSQLiteDatabase::TLease> FLease; // until the thread is joined
    std::thread FThread; // last: started once the rest is there
};

// memo1 + ", " + memo2 when both are there, else the one that is.
std::string BillMemoCell(std::string memo1, std::string memo2);

// Blanks and control characters removed at both ends.
std::string TrimBillText(std::string text);
// The same part of a text, without a copy.
std::string_view TrimmedBillText(std::string_view text);

// FloatToStr (15 significant digits), the short way for whole numbers below 1E15, whose text is
// their digits: most prices and quantities of a bill.
std::string BillFloatText(long double value);

// A number column's cell as the wrapper reads it as text (FieldAsString), the short way for whole
// numbers. A text a host left in a number column is read as text.
std::string BillNumberText(const TSQLiteTable& rows, int col);

// A quantity rounded to 5 decimals as a decimal text without exponent, at least one decimal:
// 0.00001 -> "0.00001", -0.25 -> "-0.25", 0.000004 -> "0.0", 0 -> "0.0", 3 -> "3.0".
std::string BillDecimalText(double value);

} // namespace morvane::bills
