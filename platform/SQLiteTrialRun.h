// A trial run of one data change, for the rare statement that binds a text SQLite would read as
// a number too large for a double. Where the text lands decides what it is: a column of text
// affinity stores it as it is, a numeric column would store infinity, which no amount of a bid
// may be. SQLite tells no statement's columns before it runs, so the change runs once inside a
// savepoint that is then rolled back, watching every row it would insert or update.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace morvane::sqlitetrial {

enum class TTrialResult {
    Finite,          // nothing infinite would be stored (a read-only statement stores nothing)
    Infinite,        // a row would get an infinite value in a column that did not hold it
    TransactionLost, // the trial failed and could not be undone alone: `message` says why
};

// The statement, compiled and bound, not yet stepped, is left reset with its parameters bound.
// On TransactionLost the caller must not run it: SQLite ended the open transaction on the
// trial's error (or the savepoint could not be rolled back), and the statement would run outside it.
TTrialResult TrialRun(sqlite3* db, sqlite3_stmt* stmt, std::string& message);

} // namespace morvane::sqlitetrial
