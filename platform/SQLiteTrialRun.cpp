// The trial run of a data change (see SQLiteTrialRun.h). The rows a change would write are seen
// through SQLite's pre-update hook, which the system library is built with (the build checks for
// it); the declarations are asked for here alone, so this file compiles on its own, outside the
// unity batches.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include "platform/SQLiteTrialRun.h"

#include <cmath>
#include <sqlite3.h>

namespace morvane::sqlitetrial {

namespace {

// The infinite values one run would store, by sign.
struct TInfinities {
    int Positive = 0;
    int Negative = 0;
};

bool IsInfinite(sqlite3_value* v) {
    return v && sqlite3_value_type(v) == SQLITE_FLOAT && std::isinf(sqlite3_value_double(v));
}

// Counts the infinite values a row would get; one the row already held (an update that keeps it)
// is not the statement's. Called from inside SQLite: it must not raise, and does not allocate.
void NoteInfinity(void* seen, sqlite3* db, int op, const char*, const char*, sqlite3_int64, sqlite3_int64) {
    if (op == SQLITE_DELETE) return;
    TInfinities& found = *static_cast<TInfinities*>(seen);
    const int n = sqlite3_preupdate_count(db);
    for (int i = 0; i < n; ++i) {
        sqlite3_value* now = nullptr;
        if (sqlite3_preupdate_new(db, i, &now) != SQLITE_OK || !IsInfinite(now)) continue;
        sqlite3_value* old = nullptr;
        if (op == SQLITE_UPDATE && sqlite3_preupdate_old(db, i, &old) == SQLITE_OK && IsInfinite(old) &&
            sqlite3_value_double(old) == sqlite3_value_double(now))
            continue;
        ++(sqlite3_value_double(now) < 0 ? found.Negative : found.Positive);
    }
}

// The hook, set for as long as the object lives: it points at the caller's counts, so it must
// never outlast them, whatever leaves the scope.
class TWatch {
public:
    TWatch(sqlite3* db, TInfinities& found) : FDb(db) { sqlite3_preupdate_hook(db, NoteInfinity, &found); }
    ~TWatch() { sqlite3_preupdate_hook(FDb, nullptr, nullptr); }
    TWatch(const TWatch&) = delete;
    TWatch& operator=(const TWatch&) = delete;

private:
    sqlite3* const FDb;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The savepoint of one run, undone by Undo or, on any other way out, when the object ends.
class TSavepoint {
public:
    TSavepoint(sqlite3* db, bool inTransaction) : FDb(db), FInTransaction(inTransaction) {}
    ~TSavepoint() {
        if (FOpen) Undo();
    }
    TSavepoint(const TSavepoint&) = delete;
    TSavepoint& operator=(const TSavepoint&) = delete;

    // Whether the connection is back as it was: the caller's transaction still open, or, without
    // one, none open. Without one the savepoint began the transaction, and ROLLBACK ends it
    // having written nothing to the file, where RELEASE would commit it.
    bool Undo() {
        FOpen = false;
        if (!FInTransaction) {
            if (sqlite3_get_autocommit(FDb) == 0) Exec(FDb, "ROLLBACK");
            return sqlite3_get_autocommit(FDb) != 0;
        }
        return Exec(FDb, "ROLLBACK TO morvane_trial") && Exec(FDb, "RELEASE morvane_trial") &&
               sqlite3_get_autocommit(FDb) == 0;
    }

private:
    sqlite3* const FDb;
    const bool FInTransaction;
    bool FOpen = true;
};

// One run of the statement inside a savepoint that is then undone, counting what it would
// store; false (with the message) when the connection could not be brought back as it was.
bool RunOnce(sqlite3* db, sqlite3_stmt* stmt, bool inTransaction, TInfinities& found, std::string& message) {
    if (!Exec(db, "SAVEPOINT morvane_trial")) {
        message = std::string("Error executing SQL: ") + sqlite3_errmsg(db);
        return false;
    }
    TSavepoint savepoint(db, inTransaction);
    int rc;
    {
        const TWatch watch(db, found);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
    // The statement's own error, before the undoing replaces SQLite's message.
    const std::string failure = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
    sqlite3_reset(stmt);
    if (savepoint.Undo()) return true;
    message =
        "Error executing SQL statement: " + (failure.empty() ? std::string(sqlite3_errmsg(db)) : failure);
    return false;
}

// Where SQLite's number grammar reads the sign of the text: after its leading blanks.
std::size_t SignPlace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    return i;
}

bool IsNegative(std::string_view text) {
    const std::size_t i = SignPlace(text);
    return i < text.size() && text[i] == '-';
}

// The text with its sign turned: the same number the other side of 0.
std::string Turned(std::string_view text) {
    const std::size_t i = SignPlace(text);
    std::string turned(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        turned[i] = text[i] == '-' ? '+' : '-';
    else
        turned.insert(i, 1, '-');
    return turned;
}

bool Bind(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

} // namespace

TTrialOutcome TrialRun(sqlite3* db, sqlite3_stmt* stmt, const std::vector<TOverflowingText>& texts) {
    TTrialOutcome outcome;
    if (sqlite3_stmt_readonly(stmt)) return outcome;
    const bool inTransaction = sqlite3_get_autocommit(db) == 0;
    const auto failed = [&] {
        if (outcome.Message.empty())
            outcome.Message = std::string("Error executing SQL: ") + sqlite3_errmsg(db);
        outcome.Result = TTrialResult::Failed;
        return outcome;
    };
    TInfinities found;
    if (!RunOnce(db, stmt, inTransaction, found, outcome.Message)) return failed();
    if (found.Positive == 0 && found.Negative == 0) return outcome;

    // Which text is stored as a number: with one there is nothing to ask.
    const TOverflowingText* stored = texts.empty() ? nullptr : &texts.front();
    for (std::size_t k = 0; texts.size() > 1 && k < texts.size(); ++k) {
        const TOverflowingText& t = texts[k];
        TInfinities turnedFound;
        const bool ran = Bind(stmt, t.Index, Turned(t.Text)) &&
                         RunOnce(db, stmt, inTransaction, turnedFound, outcome.Message);
        if (!Bind(stmt, t.Index, t.Text) || !ran) return failed();
        if (IsNegative(t.Text) ? turnedFound.Positive > found.Positive
                               : turnedFound.Negative > found.Negative) {
            stored = &t;
            break;
        }
    }
    outcome.Result = TTrialResult::Infinite;
    outcome.Message =
        "Error executing SQL: " + std::string(stored ? stored->Name : "a text") + " is not a finite number";
    return outcome;
}

} // namespace morvane::sqlitetrial
