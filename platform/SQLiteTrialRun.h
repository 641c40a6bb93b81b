// A trial run of one data change, for the rare statement that binds a text SQLite would read as
// a number too large for a double. Where the text lands decides what it is: a column of text
// affinity stores it as it is, a numeric column would store infinity, which no amount of a bid
// may be. SQLite tells no statement's columns before it runs, so the change runs once inside a
// savepoint that is then undone, watching every row it would insert or update. The trial leaves
// nothing behind: inside the caller's transaction the savepoint is rolled back and released;
// outside one the savepoint was the whole transaction and is rolled back, so the file is not
// written (a release would commit it: a journal, a sync and a new change counter for nothing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace morvane::sqlitetrial {

enum class TTrialResult {
    Finite,   // nothing infinite would be stored (a read-only statement stores nothing)
    Infinite, // a row would get an infinite value in a column that did not hold it
    Failed,   // the trial could not be made or undone as it should: `Message` says why
};

// A text bound to the statement that reads as an infinite number: its parameter's number and
// name, and the text as bound.
struct TOverflowingText {
    int Index;
    std::string_view Name;
    std::string_view Text;
};

struct TTrialOutcome {
    TTrialResult Result = TTrialResult::Finite;
    // Why the statement may not run. On Infinite it names the text the statement would store as
    // a number ("Error executing SQL: :NAME is not a finite number"): with several texts each is
    // tried again with its sign turned, and the first whose infinity turns with it is named;
    // where none does (a text only steers which rows change), the first text is.
    std::string Message;
};

// The statement, compiled and bound (`texts` among its parameters), not yet stepped, is left
// reset with those parameters bound. On Failed the caller must not run it: SQLite ended the open
// transaction on the trial's error (or the savepoint could not be undone, or a text could not be
// bound again), and the statement would run outside it or with another value.
TTrialOutcome TrialRun(sqlite3* db, sqlite3_stmt* stmt, const std::vector<TOverflowingText>& texts);

} // namespace morvane::sqlitetrial
