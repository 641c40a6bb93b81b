#include "platform/SQLiteDatabase.h"

#include "platform/SQLiteTrialRun.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>

namespace {

// How many compiled statements a connection keeps; the jobs run a handful of distinct texts.
constexpr std::size_t KeptStatementLimit = 16;

// Statements that only read or change rows may be kept compiled: the first word of the text
// (after blanks) is one of these. Anything else may change the schema or the transaction.
bool IsRowStatement(const std::string& sql) {
    std::size_t i = 0;
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n'))
        ++i;
    std::size_t end = i;
    while (end < sql.size() && ((sql[end] >= 'A' && sql[end] <= 'Z') || (sql[end] >= 'a' && sql[end] <= 'z')))
        ++end;
    std::string word = sql.substr(i, end - i);
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word == "SELECT" || word == "INSERT" || word == "UPDATE" || word == "DELETE" ||
           word == "REPLACE" || word == "WITH" || word == "VALUES";
}

// Whether SQLite would read the text as a number too large for a double: a column of numeric
// affinity converts a text of its number grammar (outer blanks, a sign, digits with a point and an
// exponent) and would store infinity.
bool TextOverflowsDouble(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    long long magnitude = 0; // the decimal exponent of the leading significant digit, roughly
    bool seen = false, significant = false, point = false;
    for (; i < text.size() && (digit(text[i]) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        seen = true;
        if (text[i] != '0') significant = true;
        if (!point && significant) ++magnitude;
        if (point && !significant) --magnitude;
    }
    if (!seen || !significant) return false;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return false;
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i == text.size()) return false;
        long long exponent = 0;
        for (; i < text.size(); ++i) {
            if (!digit(text[i])) return false;
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000LL);
        }
        magnitude += negative ? -exponent : exponent;
    }
    if (magnitude < 308) return false;
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc::result_out_of_range || !std::isfinite(value);
}

// SQLite's count of the memory it holds takes a global lock around every allocation; the
// program never reads it. A setting of the process, made before SQLite starts (refused, and
// harmlessly so, when something else started it first); it changes no result. SQLite's block
// allocator is the program's memory set-up's to choose (app/MemorySetUp.h), not a connection's.
void ConfigureOnce() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

} // namespace

namespace {
// A number of the calling thread that no other thread of the process ever holds, taken from a
// count when the thread first asks (0 and 1 are the connection's own states). Not an address: a
// thread started after another ended may be given the same stack and thread-local storage, and
// so the borrower's mark, while its lease is still out.
std::uintptr_t ThreadMark() {
    static std::atomic<std::uintptr_t> next{2};
    static thread_local const std::uintptr_t mark = next.fetch_add(1, std::memory_order_relaxed);
    return mark;
}
} // namespace

TSQLiteDatabase::TLease TSQLiteDatabase::Lend() {
    std::uintptr_t expected = NotLent;
    if (!FBorrower.compare_exchange_strong(expected, LentNotTaken, std::memory_order_acq_rel))
        throw std::logic_error("The database connection is lent already: " + FFileName);
    return TLease(*this);
}

void TSQLiteDatabase::TLease::Take() {
    std::uintptr_t expected = LentNotTaken;
    if (!FDb || !FDb->FBorrower.compare_exchange_strong(expected, ThreadMark(), std::memory_order_acq_rel))
        throw std::logic_error("The database connection's lease is taken already");
}

TSQLiteDatabase::TLease::~TLease() {
    if (FDb) FDb->FBorrower.store(NotLent, std::memory_order_release);
}

void TSQLiteDatabase::CheckBorrower() const {
    if (FBorrower.load(std::memory_order_acquire) != ThreadMark())
        throw std::logic_error("The database connection is lent to another thread: " + FFileName);
}

// Owns a statement from Prepare to the end of one call: gives it back to be kept when the call
// marked it done, else finalizes it (an error, or an exception on the way).
class TSQLiteDatabase::TStatementUse {
public:
    TStatementUse(TSQLiteDatabase& db, const std::string& sql)
        : FDb(db), FSql(sql), Stmt(db.Prepare(sql, FKeep)) {}
    ~TStatementUse() { FDb.Release(FSql, Stmt, FKeep && FDone); }
    TStatementUse(const TStatementUse&) = delete;
    TStatementUse& operator=(const TStatementUse&) = delete;
    void Done() { FDone = true; }

private:
    TSQLiteDatabase& FDb;
    const std::string& FSql;
    bool FKeep = false;
    bool FDone = false;

public:
    sqlite3_stmt* const Stmt; // declared after FKeep, which Prepare sets
};

TSQLiteDatabase::TSQLiteDatabase(const std::string& fileName, bool createIfMissing, bool readOnly)
    : FFileName(fileName) {
    // SQLite opens a private temporary database for an empty name; the program never wants that.
    if (fileName.empty())
        throw ESQLiteException("Failed to open database \"\" : unable to open database file");
    ConfigureOnce();
    // No connection mutex: a connection stays on the thread that opened it.
    const int flags =
        readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX
                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (createIfMissing ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(fileName.c_str(), &FDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc);
        sqlite3_close(FDb);
        FDb = nullptr;
        throw ESQLiteException("Failed to open database \"" + fileName + "\" : " + msg);
    }
    // The host may hold a lock for a moment (a commit): wait for it before "database is locked".
    sqlite3_busy_timeout(FDb, BusyTimeoutMs);
    // The sorts, unions and transient indexes of a large bill's statements go to temporary
    // storage; in memory they cost no file writes and reads back. A setting of this connection
    // only: the database file and every result stay as they are. Refused, it changes nothing.
    sqlite3_exec(FDb, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
}

TSQLiteDatabase::~TSQLiteDatabase() {
    // A lease still out means a borrower that may be using the connection this moment: closing it
    // would leave that thread on freed memory. A destructor cannot raise, and going on is worse.
    if (FBorrower.load(std::memory_order_acquire) != NotLent) {
        std::fprintf(stderr,
                     "The database \"%s\" was ended while its connection was lent: a "
                     "TSQLiteDatabase::TLease is still out\n",
                     FFileName.c_str());
        std::abort();
    }
    ForgetStatements();
    sqlite3_close_v2(FDb);
}

std::string TSQLiteDatabase::Message() const {
    return sqlite3_errmsg(FDb);
}

void TSQLiteDatabase::AddParamInt(const std::string& name, std::int64_t value) {
    CheckThread();
    FParams.push_back({name, value});
}
void TSQLiteDatabase::AddParamFloat(const std::string& name, double value) {
    CheckThread();
    FParams.push_back({name, value});
}
void TSQLiteDatabase::AddParamText(const std::string& name, const std::string& value) {
    CheckThread();
    FParams.push_back({name, value});
}

void TSQLiteDatabase::ForgetStatements() {
    for (const TKeptStatement& k : FKept)
        sqlite3_finalize(k.Stmt);
    FKept.clear();
}

sqlite3_stmt* TSQLiteDatabase::Prepare(const std::string& sql, bool& kept) {
    // The queue belongs to this statement, whatever becomes of it; emptied, it keeps its room
    // for the next one (an import queues a dozen values per row).
    struct TEmptied {
        std::vector<TParam>& Queue;
        ~TEmptied() { Queue.clear(); }
    } emptied{FParams};
    const std::vector<TParam>& params = FParams;

    // A kept statement leaves the store while it runs; Release puts it back. Only row
    // statements are kept, so a text found there needs no look at its first word.
    sqlite3_stmt* stmt = nullptr;
    const auto k =
        std::find_if(FKept.rbegin(), FKept.rend(), [&sql](const TKeptStatement& s) { return s.Sql == sql; });
    if (k != FKept.rend()) {
        kept = true;
        stmt = k->Stmt;
        FKept.erase(std::next(k).base());
    } else {
        kept = IsRowStatement(sql);
        if (!kept) ForgetStatements();
    }
    if (!stmt) {
        const int rc = sqlite3_prepare_v2(FDb, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            throw ESQLiteException("Could not prepare SQL statement: " + Message());
        if (rc != SQLITE_OK) throw ESQLiteException("Error executing SQL: " + Message());
        if (!stmt) throw ESQLiteException("Error executing SQL: no statement in the text");
    }

    // Until it is handed back, a failure on the way finalizes the statement.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(stmt, sqlite3_finalize);

    // Writers queue their values in the statement's order, mostly: the next parameter is tried
    // first, then the statement's list is searched.
    const int declared = sqlite3_bind_parameter_count(stmt);
    int next = 1;
    std::vector<morvane::sqlitetrial::TOverflowingText> overflowing; // in the queue's order
    for (const TParam& p : params) {
        const char* const nextName = next <= declared ? sqlite3_bind_parameter_name(stmt, next) : nullptr;
        const int idx =
            nextName && p.Name == nextName ? next : sqlite3_bind_parameter_index(stmt, p.Name.c_str());
        if (idx == 0) continue;
        next = idx + 1;
        // A name queued again binds its last value.
        std::erase_if(overflowing, [idx](const auto& o) { return o.Index == idx; });
        int brc;
        if (const auto* i = std::get_if<std::int64_t>(&p.Value))
            brc = sqlite3_bind_int64(stmt, idx, *i);
        else if (const auto* d = std::get_if<double>(&p.Value)) {
            // SQLite would store NaN as NULL and keep the infinities: no amount or quantity of
            // a bid is either, so such a value never reaches a table.
            if (!std::isfinite(*d))
                throw ESQLiteException("Error executing SQL: " + p.Name + " is not a finite number");
            brc = sqlite3_bind_double(stmt, idx, *d);
        } else {
            const auto& s = std::get<std::string>(p.Value);
            // A number passed as text reaches a numeric column as the number it spells; a text
            // column keeps it as it is. Which one it reaches, a trial run tells (below).
            if (TextOverflowsDouble(s)) overflowing.push_back({idx, p.Name, s});
            brc = sqlite3_bind_text64(stmt, idx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (brc != SQLITE_OK) throw ESQLiteException("Error executing SQL: " + Message());
    }
    if (!overflowing.empty()) {
        const auto trial = morvane::sqlitetrial::TrialRun(FDb, stmt, overflowing);
        if (trial.Result != morvane::sqlitetrial::TTrialResult::Finite) throw ESQLiteException(trial.Message);
    }
    return owned.release();
}

void TSQLiteDatabase::Release(const std::string& sql, sqlite3_stmt* stmt, bool keep) {
    // A statement is kept reset, its parameters NULL again, as a newly compiled one would be.
    if (keep && sqlite3_reset(stmt) == SQLITE_OK && sqlite3_clear_bindings(stmt) == SQLITE_OK) {
        if (FKept.size() >= KeptStatementLimit) {
            sqlite3_finalize(FKept.front().Stmt);
            FKept.erase(FKept.begin());
        }
        FKept.push_back({sql, stmt});
        return;
    }
    sqlite3_finalize(stmt);
}

TSQLiteTable TSQLiteDatabase::GetTable(const std::string& sql) {
    CheckThread();
    return FetchTable(sql, nullptr);
}

TSQLiteTable TSQLiteDatabase::FetchTable(const std::string& sql, bool* kindsKept) {
    TSQLiteTable table;
    Fetch(sql, 0, [&table](TSQLiteTable&& rows) { table = std::move(rows); }, {}, kindsKept);
    return table;
}

void TSQLiteDatabase::GetRowsInParts(const std::string& sql, int partRows,
                                     const std::function<void(TSQLiteTable&&)>& take,
                                     const std::function<bool(TSQLiteTable&)>& reuse) {
    CheckThread();
    Fetch(sql, partRows < 1 ? 1 : partRows, take, reuse, nullptr);
}

void TSQLiteDatabase::Fetch(const std::string& sql, int partRows, const std::function<void(TSQLiteTable&&)>& take,
                            const std::function<bool(TSQLiteTable&)>& reuse, bool* kindsKept) {
    TStatementUse st(*this, sql);
    using TColumnKind = TSQLiteTable::TColumnKind;
    using TValueKind = TSQLiteTable::TValueKind;

    // The columns are read after the first step: a statement whose table another connection
    // changed is compiled again there, and only then names the table's current columns.
    int rc = sqlite3_step(st.Stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw ESQLiteException("Could not retrieve data: " + Message());
    TSQLiteTable table;
    const int cols = sqlite3_column_count(st.Stmt);
    for (int c = 0; c < cols; ++c) {
        const char* name = sqlite3_column_name(st.Stmt, c);
        table.FNames.emplace_back(name ? name : "");
        std::string upper = table.FNames.back();
        for (char& ch : upper)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        table.FUpperNames.push_back(upper);

        const char* decl = sqlite3_column_decltype(st.Stmt, c);
        TColumnKind kind = TColumnKind::Undeclared;
        if (decl) {
            std::string d(decl);
            for (char& ch : d)
                if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
            if (d == "INTEGER" || d == "BOOLEAN")
                kind = TColumnKind::Integer;
            else if (d == "NUMERIC" || d == "FLOAT" || d == "DOUBLE" || d == "REAL")
                kind = TColumnKind::Float;
            else if (d == "BLOB")
                kind = TColumnKind::Blob;
            else
                kind = TColumnKind::Text;
        }
        table.FKinds.push_back(kind);
    }
    // Every part names the same columns.
    TSQLiteTable heads;
    if (partRows > 0) {
        heads.FNames = table.FNames;
        heads.FUpperNames = table.FUpperNames;
        heads.FKinds = table.FKinds;
    }

    // Whether every value is read as the kind the engine holds it in (a number as a number, a
    // text as a text...), so that the table orders its rows as the engine would.
    bool kept = true;
    for (;; rc = sqlite3_step(st.Stmt)) {
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw ESQLiteException("Could not retrieve data: " + Message());
        for (int c = 0; c < cols; ++c) {
            // One look-up of the value, then its own accessors (no per-call checks of the row).
            sqlite3_value* const value = sqlite3_column_value(st.Stmt, c);
            const int type = sqlite3_value_type(value);
            if (type == SQLITE_NULL) {
                table.AddBytes(nullptr, 0, TValueKind::Null);
                continue;
            }
            TColumnKind kind = table.FKinds[static_cast<std::size_t>(c)];
            if (kind == TColumnKind::Undeclared) {
                kind = type == SQLITE_INTEGER ? TColumnKind::Integer
                       : type == SQLITE_FLOAT ? TColumnKind::Float
                       : type == SQLITE_BLOB  ? TColumnKind::Blob
                                              : TColumnKind::Text;
            }
            switch (kind) {
            case TColumnKind::Integer: {
                // An INTEGER column holding a fractional real keeps its fraction.
                if (type == SQLITE_FLOAT) {
                    const double d = sqlite3_value_double(value);
                    if (d != std::trunc(d) || !(std::fabs(d) < 9.2e18)) {
                        table.AddNumber(&d, TValueKind::Float);
                        break;
                    }
                }
                kept = kept && (type == SQLITE_INTEGER || type == SQLITE_FLOAT);
                const std::int64_t i = sqlite3_value_int64(value);
                table.AddNumber(&i, TValueKind::Integer);
                break;
            }
            case TColumnKind::Float: {
                // Beyond 2^53 an integer read as a real may meet its neighbour.
                if (type == SQLITE_INTEGER) {
                    const std::int64_t i = sqlite3_value_int64(value);
                    kept = kept && i >= -(std::int64_t{1} << 53) && i <= (std::int64_t{1} << 53);
                } else {
                    kept = kept && type == SQLITE_FLOAT;
                }
                const double d = sqlite3_value_double(value);
                table.AddNumber(&d, TValueKind::Float);
                break;
            }
            case TColumnKind::Blob: {
                kept = kept && type == SQLITE_BLOB;
                const void* b = sqlite3_value_blob(value);
                table.AddBytes(b, static_cast<std::size_t>(sqlite3_value_bytes(value)), TValueKind::Blob);
                break;
            }
            default: {
                kept = kept && type == SQLITE_TEXT;
                const unsigned char* t = sqlite3_value_text(value);
                table.AddBytes(t, static_cast<std::size_t>(sqlite3_value_bytes(value)), TValueKind::Text);
                break;
            }
            }
        }
        ++table.FRowCount;
        if (table.FRowCount == partRows) { // a full part goes at once
            take(std::move(table));
            table = TSQLiteTable();
            if (reuse && reuse(table))
                table.ReuseFor(heads);
            else
                table = heads;
        }
    }
    st.Done();
    if (kindsKept) *kindsKept = kept;
    // A part statement hands over no empty part; a whole one always its table.
    if (partRows == 0 || table.FRowCount > 0) take(std::move(table));
}

void TSQLiteDatabase::ExecSQL(const std::string& sql) {
    CheckThread();
    TStatementUse st(*this, sql);
    if (sqlite3_step(st.Stmt) != SQLITE_DONE)
        throw ESQLiteException("Error executing SQL statement: " + Message());
    st.Done();
}

void TSQLiteDatabase::BeginTransaction() {
    if (InTransaction()) throw ESQLiteException("Transaction already open");
    ExecSQL("BEGIN TRANSACTION");
}

void TSQLiteDatabase::Commit() {
    ExecSQL("COMMIT");
}

void TSQLiteDatabase::Rollback() {
    ExecSQL("ROLLBACK");
}

bool TSQLiteDatabase::InTransaction() const {
    CheckThread();
    return FDb && sqlite3_get_autocommit(FDb) == 0;
}

int TSQLiteDatabase::RowsChanged() const {
    CheckThread();
    return sqlite3_changes(FDb);
}
