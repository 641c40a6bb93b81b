// The trial run of a data change (see SQLiteTrialRun.h). The rows a change would write are seen
// through SQLite's pre-update hook, which the system library is built with; the declarations are
// asked for here alone, so this file compiles on its own, outside the unity batches.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include "platform/SQLiteTrialRun.h"

#include <cmath>
#include <sqlite3.h>

namespace morvane::sqlitetrial {

namespace {

constexpr const char* Savepoint = "morvane_trial";

bool IsInfinite(sqlite3_value* v) {
    return v && sqlite3_value_type(v) == SQLITE_FLOAT && std::isinf(sqlite3_value_double(v));
}

// Notes an infinite value a row would get; one the row already held (an update that keeps it)
// is not the statement's.
void NoteInfinity(void* found, sqlite3* db, int op, const char*, const char*, sqlite3_int64, sqlite3_int64) {
    if (op == SQLITE_DELETE) return;
    const int n = sqlite3_preupdate_count(db);
    for (int i = 0; i < n; ++i) {
        sqlite3_value* now = nullptr;
        if (sqlite3_preupdate_new(db, i, &now) != SQLITE_OK || !IsInfinite(now)) continue;
        sqlite3_value* old = nullptr;
        if (op == SQLITE_UPDATE && sqlite3_preupdate_old(db, i, &old) == SQLITE_OK && IsInfinite(old) &&
            sqlite3_value_double(old) == sqlite3_value_double(now))
            continue;
        *static_cast<bool*>(found) = true;
    }
}

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

TTrialResult TrialRun(sqlite3* db, sqlite3_stmt* stmt, std::string& message) {
    if (sqlite3_stmt_readonly(stmt)) return TTrialResult::Finite;
    const bool inTransaction = sqlite3_get_autocommit(db) == 0;
    if (!Exec(db, std::string("SAVEPOINT ") + Savepoint)) {
        message = std::string("Error executing SQL: ") + sqlite3_errmsg(db);
        return TTrialResult::TransactionLost;
    }
    bool infinite = false;
    sqlite3_preupdate_hook(db, NoteInfinity, &infinite);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    const std::string failure = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_preupdate_hook(db, nullptr, nullptr);
    sqlite3_reset(stmt);
    const bool undone = Exec(db, std::string("ROLLBACK TO ") + Savepoint);
    if (undone) Exec(db, std::string("RELEASE ") + Savepoint);
    // Without a transaction of the caller's the savepoint was the transaction: none may stay.
    if (!inTransaction && sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
    if (inTransaction && (!undone || sqlite3_get_autocommit(db) != 0)) {
        message =
            "Error executing SQL statement: " + (failure.empty() ? std::string(sqlite3_errmsg(db)) : failure);
        return TTrialResult::TransactionLost;
    }
    return infinite ? TTrialResult::Infinite : TTrialResult::Finite;
}

} // namespace morvane::sqlitetrial
