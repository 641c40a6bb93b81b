// TSQLiteDatabase: one open SQLite database and the statements the program runs on it.
//
// Only the first statement of a text runs. Parameters are queued by name (":NAME") and bound
// to the next statement, then the queue empties; a queued name the statement lacks is skipped,
// a parameter of the statement that was not queued stays NULL. Outside values reach SQL only
// this way. The wrapper never changes the database's pragmas: the host owns the file.
//
// The compiled forms of the last few queries and data changes are kept and run again when the
// same text comes back (an import runs one UPDATE per bill row); any other statement (schema
// changes, transactions, pragmas) empties that store first, so a kept statement never outlives
// the schema it was compiled against. A connection has no lock of its own (SQLite's is off): it is
// used by one thread at a time. Lent to another thread (Lend), it is that thread's alone until the
// lease ends, and a call from anywhere else is refused rather than left to race.
#pragma once

#include "platform/SQLiteTable.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class TSQLiteDatabase {
public:
    // Opens the file (UTF-8 path). With createIfMissing false a missing file is an error
    // instead of a new empty database. readOnly opens an existing file for reading only (never
    // creating it, whatever createIfMissing says): every statement that would write fails.
    // Raises "Failed to open database \"PATH\" : MESSAGE".
    explicit TSQLiteDatabase(const std::string& fileName, bool createIfMissing = true, bool readOnly = false);
    // How long a statement waits for a lock another connection holds before it fails with
    // "database is locked".
    static constexpr int BusyTimeoutMs = 5000;
    ~TSQLiteDatabase();
    TSQLiteDatabase(const TSQLiteDatabase&) = delete;
    TSQLiteDatabase& operator=(const TSQLiteDatabase&) = delete;

    // Compiles the first statement, binds the queue and fetches every row. Raises
    // "Error executing SQL", "Could not prepare SQL statement" (busy database) or
    // "Could not retrieve data", each followed by SQLite's message.
    TSQLiteTable GetTable(const std::string& sql);
    // GetTable for a large result read while it is fetched: the rows are handed to `take` in
    // parts of at most partRows rows, each a table of its own with every column (cursor on its
    // first row), in the statement's order; an empty result hands over nothing. An exception
    // `take` raises ends the statement and goes on to the caller. `reuse`, when given, may fill
    // its argument with a part handed over earlier that is no longer needed: the next part is
    // then written into its memory instead of new memory.
    void GetRowsInParts(const std::string& sql, int partRows, const std::function<void(TSQLiteTable&&)>& take,
                        const std::function<bool(TSQLiteTable&)>& reuse = {});

    // Compiles the first statement, binds the queue and steps it once to completion. Raises
    // "Error executing SQL", "Could not prepare SQL statement" or "Error executing SQL statement".
    void ExecSQL(const std::string& sql);

    void AddParamInt(const std::string& name, std::int64_t value);
    // A NaN or infinite value is refused when the statement binds it ("Error executing SQL").
    void AddParamFloat(const std::string& name, double value);
    // A text that SQLite reads as a number too large for a double ("1e309") is refused the same
    // way when the statement would store it as that infinity (a column of numeric affinity), the
    // message naming that text's parameter; anywhere else (a text column, a comparison) it is
    // bound as it is. Finding out where it lands (a trial run, undone) writes nothing to the file.
    void AddParamText(const std::string& name, const std::string& value);

    // "BEGIN TRANSACTION"; raises "Transaction already open" while one is open.
    void BeginTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Callable from any thread, also while the connection is lent.
    const std::string& FileName() const { return FFileName; }
    int RowsChanged() const;

    // The connection lent to another thread. From Lend until the lease ends, every call on the
    // connection (FileName aside) raises std::logic_error unless it comes from the thread that
    // took the lease (Take, that thread's first step); before Take no thread may use it. The end
    // of the lease (its destructor, on the lending thread once the borrower is done with the
    // connection, e.g. joined) gives the connection back. Lend raises std::logic_error while a
    // lease is out. The database must outlive its lease: ending it while a lease is out aborts
    // the program with a message naming the lease (a destructor cannot raise, and the borrower
    // may still be using the connection).
    class TLease {
    public:
        TLease(TLease&& other) noexcept : FDb(other.FDb) { other.FDb = nullptr; }
        TLease& operator=(TLease&&) = delete;
        ~TLease();
        void Take();

    private:
        friend class TSQLiteDatabase;
        explicit TLease(TSQLiteDatabase& db) : FDb(&db) {}
        TSQLiteDatabase* FDb;
    };
    [[nodiscard]] TLease Lend();

private:
    struct TParam {
        std::string Name;
        std::variant<std::int64_t, double, std::string> Value;
    };
    struct TKeptStatement {
        std::string Sql;
        sqlite3_stmt* Stmt = nullptr;
    };
    class TStatementUse; // a prepared statement for the length of one call

    // The statement for the text with the queued parameters bound: a kept one when there is one
    // (kept is then true), else newly compiled. Give it back with Release.
    sqlite3_stmt* Prepare(const std::string& sql, bool& kept);
    // Keeps a statement that ran to its end for the next use of its text, else finalizes it.
    void Release(const std::string& sql, sqlite3_stmt* stmt, bool keep);
    void ForgetStatements();
    // GetTable; kindsKept (when given) tells whether every value was read as the kind the
    // engine holds it in.
    TSQLiteTable FetchTable(const std::string& sql, bool* kindsKept);
    // FetchTable (partRows 0: one table, also an empty one) and GetRowsInParts.
    void Fetch(const std::string& sql, int partRows, const std::function<void(TSQLiteTable&&)>& take,
               const std::function<bool(TSQLiteTable&)>& reuse, bool* kindsKept);
    std::string Message() const;
    // Refuses a call while the connection is lent to another thread: one atomic read when it
    // is not lent.
    void CheckThread() const {
        if (FBorrower.load(std::memory_order_acquire) != NotLent) CheckBorrower();
    }
    void CheckBorrower() const;

    // Who may use the connection: anyone (NotLent), no one (LentNotTaken), or the thread whose
    // mark (see the source) it holds.
    static constexpr std::uintptr_t NotLent = 0, LentNotTaken = 1;
    std::atomic<std::uintptr_t> FBorrower{NotLent};
    sqlite3* FDb = nullptr;
    std::string FFileName;
    std::vector<TParam> FParams;
    std::vector<TKeptStatement> FKept; // the most recently used last
};
