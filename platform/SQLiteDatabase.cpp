#include "platform/SQLiteDatabase.h"

#include <cmath>
#include <sqlite3.h>

namespace {

// Finalizes a statement when the scope ends.
struct TStatement {
    sqlite3_stmt* Stmt = nullptr;
    ~TStatement() { sqlite3_finalize(Stmt); }
};

} // namespace

TSQLiteDatabase::TSQLiteDatabase(const std::string& fileName, bool createIfMissing) : FFileName(fileName) {
    // SQLite opens a private temporary database for an empty name; the program never wants that.
    if (fileName.empty())
        throw ESQLiteException("Failed to open database \"\" : unable to open database file");
    const int flags = SQLITE_OPEN_READWRITE | (createIfMissing ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(fileName.c_str(), &FDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc);
        sqlite3_close(FDb);
        FDb = nullptr;
        throw ESQLiteException("Failed to open database \"" + fileName + "\" : " + msg);
    }
}

TSQLiteDatabase::~TSQLiteDatabase() {
    sqlite3_close_v2(FDb);
}

std::string TSQLiteDatabase::Message() const {
    return sqlite3_errmsg(FDb);
}

void TSQLiteDatabase::AddParamInt(const std::string& name, std::int64_t value) {
    FParams.push_back({name, value});
}
void TSQLiteDatabase::AddParamFloat(const std::string& name, double value) {
    FParams.push_back({name, value});
}
void TSQLiteDatabase::AddParamText(const std::string& name, const std::string& value) {
    FParams.push_back({name, value});
}

sqlite3_stmt* TSQLiteDatabase::Prepare(const std::string& sql) {
    std::vector<TParam> params;
    params.swap(FParams); // the queue belongs to this statement, whatever becomes of it

    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(FDb, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw ESQLiteException("Could not prepare SQL statement: " + Message());
    if (rc != SQLITE_OK) throw ESQLiteException("Error executing SQL: " + Message());
    if (!stmt) throw ESQLiteException("Error executing SQL: no statement in the text");

    for (const TParam& p : params) {
        const int idx = sqlite3_bind_parameter_index(stmt, p.Name.c_str());
        if (idx == 0) continue;
        int brc;
        if (const auto* i = std::get_if<std::int64_t>(&p.Value))
            brc = sqlite3_bind_int64(stmt, idx, *i);
        else if (const auto* d = std::get_if<double>(&p.Value))
            brc = sqlite3_bind_double(stmt, idx, *d);
        else {
            const auto& s = std::get<std::string>(p.Value);
            brc = sqlite3_bind_text64(stmt, idx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (brc != SQLITE_OK) {
            const std::string msg = Message();
            sqlite3_finalize(stmt);
            throw ESQLiteException("Error executing SQL: " + msg);
        }
    }
    return stmt;
}

TSQLiteTable TSQLiteDatabase::GetTable(const std::string& sql) {
    TStatement st{Prepare(sql)};
    using TColumnKind = TSQLiteTable::TColumnKind;
    using TValueKind = TSQLiteTable::TValueKind;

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

    auto putNumber = [&table](const void* bytes, TValueKind kind) {
        table.FCells.push_back({table.FData.size(), 8, kind});
        table.FData.append(static_cast<const char*>(bytes), 8);
    };
    auto putBytes = [&table](const void* bytes, int len, TValueKind kind) {
        table.FCells.push_back({table.FData.size(), static_cast<std::uint32_t>(len), kind});
        if (len > 0) table.FData.append(static_cast<const char*>(bytes), static_cast<std::size_t>(len));
    };

    for (;;) {
        const int rc = sqlite3_step(st.Stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw ESQLiteException("Could not retrieve data: " + Message());
        for (int c = 0; c < cols; ++c) {
            const int type = sqlite3_column_type(st.Stmt, c);
            if (type == SQLITE_NULL) {
                table.FCells.push_back({table.FData.size(), 0, TValueKind::Null});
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
                    const double d = sqlite3_column_double(st.Stmt, c);
                    if (d != std::trunc(d) || !(std::fabs(d) < 9.2e18)) {
                        putNumber(&d, TValueKind::Float);
                        break;
                    }
                }
                const std::int64_t i = sqlite3_column_int64(st.Stmt, c);
                putNumber(&i, TValueKind::Integer);
                break;
            }
            case TColumnKind::Float: {
                const double d = sqlite3_column_double(st.Stmt, c);
                putNumber(&d, TValueKind::Float);
                break;
            }
            case TColumnKind::Blob: {
                const void* b = sqlite3_column_blob(st.Stmt, c);
                putBytes(b, sqlite3_column_bytes(st.Stmt, c), TValueKind::Blob);
                break;
            }
            default: {
                const unsigned char* t = sqlite3_column_text(st.Stmt, c);
                putBytes(t, sqlite3_column_bytes(st.Stmt, c), TValueKind::Text);
                break;
            }
            }
        }
        ++table.FRowCount;
    }
    return table;
}

void TSQLiteDatabase::ExecSQL(const std::string& sql) {
    TStatement st{Prepare(sql)};
    if (sqlite3_step(st.Stmt) != SQLITE_DONE)
        throw ESQLiteException("Error executing SQL statement: " + Message());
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
    return FDb && sqlite3_get_autocommit(FDb) == 0;
}

int TSQLiteDatabase::RowsChanged() const {
    return sqlite3_changes(FDb);
}
