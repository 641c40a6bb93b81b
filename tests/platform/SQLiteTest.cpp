#include "platform/SQLiteDatabase.h"
#include "platform/SQLiteMemory.h"
#include "tests/testkit/TestKit.h"

#include <cstdint>
#include <future>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <thread>

namespace {

// Expects the statement to raise ESQLiteException whose message starts with prefix.
#define EXPECT_SQL_ERROR(statement, prefix)                                                                  \
    do {                                                                                                     \
        try {                                                                                                \
            statement;                                                                                       \
            ADD_FAILURE() << "no error raised";                                                              \
        } catch (const ESQLiteException& e) {                                                                \
            EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();                               \
        }                                                                                                    \
    } while (0)

class SQLiteTest : public ::testing::Test {
protected:
    TTempDir Dir;
    std::string Path() const { return (Dir.Path() / "t.db").string(); }
};

TEST_F(SQLiteTest, OpeningAMissingFileWithoutCreatingIsAnError) {
    EXPECT_SQL_ERROR(TSQLiteDatabase(Path(), false),
                     "Failed to open database \"" + Path() + "\" : unable to open database file");
    EXPECT_FALSE(fs::exists(Path()));
    EXPECT_SQL_ERROR(TSQLiteDatabase(""), "Failed to open database \"\" : ");
    TSQLiteDatabase created(Path());
    EXPECT_TRUE(fs::exists(Path()));
}

TEST_F(SQLiteTest, AReadOnlyOpenNeverCreatesNorWrites) {
    EXPECT_SQL_ERROR(TSQLiteDatabase(Path(), true, true),
                     "Failed to open database \"" + Path() + "\" : unable to open database file");
    EXPECT_FALSE(fs::exists(Path()));
    {
        TSQLiteDatabase db(Path());
        db.ExecSQL("CREATE TABLE t (a INTEGER)");
        db.ExecSQL("INSERT INTO t VALUES (1)");
    }
    TSQLiteDatabase reader(Path(), false, true);
    EXPECT_EQ(reader.GetTable("SELECT a FROM t").FieldByName("a"), "1");
    EXPECT_SQL_ERROR(reader.ExecSQL("INSERT INTO t VALUES (2)"), "Error executing SQL");
    EXPECT_EQ(reader.GetTable("SELECT count(*) AS n FROM t").FieldByName("n"), "1");
}

TEST_F(SQLiteTest, OnlyTheFirstStatementRuns) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (a INTEGER); CREATE TABLE u (b INTEGER)");
    db.ExecSQL("INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)");
    const TSQLiteTable t = db.GetTable("SELECT count(*) AS n FROM t; SELECT 99");
    EXPECT_EQ(t.FieldByName("N"), "1");
    EXPECT_SQL_ERROR(db.GetTable("SELECT * FROM u"), "Error executing SQL: no such table: u");
}

TEST_F(SQLiteTest, QueuedParameters) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (a INTEGER, b REAL, c TEXT)");
    db.AddParamInt(":A", 7);
    db.AddParamFloat(":B", 1.25);
    db.AddParamText(":C", std::string("가\0나", 7)); // exact length, NUL included
    db.AddParamText(":NOT_THERE", "skipped");
    db.ExecSQL("INSERT INTO t VALUES (:A, :B, :C)");
    db.AddParamInt(":A", 8); // :B and :C not queued: NULL
    db.ExecSQL("INSERT INTO t VALUES (:A, :B, :C)");
    db.ExecSQL("INSERT INTO t VALUES (:A, 0, '')"); // the queue was emptied
    const TSQLiteTable t = db.GetTable("SELECT a, b, c, length(CAST(c AS BLOB)) AS n FROM t ORDER BY rowid");
    ASSERT_EQ(t.Count(), 3);
    EXPECT_EQ(t.FieldByName("a"), "7");
    EXPECT_EQ(t.FieldByName("b"), "1.25");
    EXPECT_EQ(t.FieldByName("n"), "7");
    TSQLiteTable u = db.GetTable("SELECT a, b, c FROM t ORDER BY rowid");
    u.Next();
    EXPECT_EQ(u.FieldByName("a"), "8");
    EXPECT_TRUE(u.FieldIsNull(1));
    EXPECT_EQ(u.FieldByName("c"), "");
    u.Next();
    EXPECT_TRUE(u.FieldIsNull(0));

    // Queued in any order, a name used twice in the text, a name queued twice (the last value
    // holds), a name that differs only in case (another parameter), each the same on a kept
    // statement run again.
    const char* const sql = "SELECT :Z AS z, :Y AS y, :Z + :X AS zx, :x AS lower";
    for (int run = 0; run < 2; ++run) {
        db.AddParamInt(":X", 1);
        db.AddParamInt(":Z", 30);
        db.AddParamInt(":Y", 20);
        db.AddParamInt(":X", 2);
        db.AddParamInt(":x", 5);
        const TSQLiteTable v = db.GetTable(sql);
        EXPECT_EQ(v.FieldByName("z"), "30");
        EXPECT_EQ(v.FieldByName("y"), "20");
        EXPECT_EQ(v.FieldByName("zx"), "32");
        EXPECT_EQ(v.FieldByName("lower"), "5");
    }
}

TEST_F(SQLiteTest, NonFiniteNumbersAreNeverBound) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (a INTEGER, b REAL)");
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        db.AddParamInt(":A", 1);
        db.AddParamFloat(":B", bad);
        EXPECT_THROW(db.ExecSQL("INSERT INTO t VALUES (:A, :B)"), ESQLiteException);
        db.AddParamFloat(":B", bad);
        EXPECT_THROW(db.GetTable("SELECT :B AS b"), ESQLiteException);
        // the refused statement's queue is gone with it
        db.ExecSQL("INSERT INTO t VALUES (:A, 2)");
    }
    const TSQLiteTable t = db.GetTable("SELECT COUNT(*) AS n, COUNT(a) AS a, SUM(b) AS b FROM t");
    EXPECT_EQ(t.FieldByName("n"), "3");
    EXPECT_EQ(t.FieldByName("a"), "0");
    EXPECT_EQ(t.FieldByName("b"), "6");
}

// A text that a numeric column would take as a number too large for a double (stored as
// infinity) is refused like the infinite double; every other text is bound as it is.
TEST_F(SQLiteTest, TextsSpellingAnInfiniteNumberAreNeverBound) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (b REAL)");
    for (const std::string& bad : std::vector<std::string>{"1e309", " -2E400 ", "+1e309", "0.001e312",
                                                           "1.e309", ".5e309", "1" + std::string(309, '0')}) {
        SCOPED_TRACE(bad);
        db.AddParamText(":B", bad);
        EXPECT_THROW(db.ExecSQL("INSERT INTO t VALUES (:B)"), ESQLiteException);
    }
    const std::vector<std::string> kept = {
        "1.7976931348623157e308", "1e-400", "1e309x", "INF", "1e", ".", "", "-1e15"};
    for (const std::string& good : kept) {
        db.AddParamText(":B", good);
        db.ExecSQL("INSERT INTO t VALUES (:B)");
    }
    const TSQLiteTable t = db.GetTable(
        "SELECT COUNT(*) AS n, SUM(typeof(b) = 'real' AND abs(b) > 1.7976931348623157e308) AS inf "
        "FROM t");
    EXPECT_EQ(t.FieldByName("n"), std::to_string(kept.size()));
    EXPECT_EQ(t.FieldByName("inf"), "0");
}

// Such a text is refused only where the statement would store it as that number: a text column
// (or one without a type) keeps it as it is, a comparison reads it, and a refused change leaves
// the open transaction and what it wrote before as they were.
TEST_F(SQLiteTest, TextsSpellingAnInfiniteNumberAreRefusedOnlyWhereANumberIsStored) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (k INTEGER, s TEXT, r REAL, n NUMERIC, x)");
    const auto rows = [&db] {
        return db
            .GetTable("SELECT group_concat(k || ':' || quote(s) || quote(r) || quote(n) || quote(x), ',') "
                      "AS v FROM (SELECT * FROM t ORDER BY k)")
            .FieldByName("v");
    };
    struct TCase {
        const char* Sql;
        bool Refused;
    };
    const TCase cases[] = {
        {"INSERT INTO t (k, s) VALUES (1, :V)", false},
        {"INSERT INTO t (k, x) VALUES (2, :V)", false},
        {"INSERT INTO t (k, s) SELECT 3, :V", false},
        {"UPDATE t SET s = :V WHERE k = 0", false},
        {"INSERT INTO t (k, s) SELECT 4, 'b' WHERE :V <> 'c'", false},
        {"INSERT INTO t (k, r) VALUES (5, :V)", true},
        {"INSERT INTO t (k, n) SELECT 6, :V", true},
        {"UPDATE t SET r = :V WHERE k = 0", true},
        {"UPDATE t SET s = 'd', x = :V * 1 WHERE k = 0", true},
    };
    for (const bool inTransaction : {false, true}) {
        db.ExecSQL("DELETE FROM t");
        db.ExecSQL("INSERT INTO t VALUES (0, 'a', 1, 1, 1)");
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Sql) + (inTransaction ? " (in a transaction)" : ""));
            if (inTransaction) db.BeginTransaction();
            db.ExecSQL("INSERT INTO t (k, s) VALUES (9, 'before')");
            const std::string before = rows();
            db.AddParamText(":V", "1e309");
            if (c.Refused) {
                EXPECT_SQL_ERROR(db.ExecSQL(c.Sql), "Error executing SQL: :V is not a finite number");
                EXPECT_EQ(rows(), before);
            } else {
                db.ExecSQL(c.Sql);
                EXPECT_EQ(db.RowsChanged(), 1);
            }
            EXPECT_EQ(db.InTransaction(), inTransaction);
            if (inTransaction) db.Commit();
            db.ExecSQL("DELETE FROM t WHERE k = 9");
        }
        EXPECT_EQ(rows(), "0:'1e309'1.011,1:'1e309'NULLNULLNULL,2:NULLNULLNULL'1e309',"
                          "3:'1e309'NULLNULLNULL,4:'b'NULLNULLNULL");
    }
    EXPECT_EQ(InfiniteReals(Path()), std::vector<std::string>{});
}

// Outside a transaction the trial's savepoint is the whole transaction: undone, it must commit
// nothing, not even an empty transaction. The file's change counter (the header's four bytes at
// offset 24, big-endian) moves with every commit that writes the file: refused changes leave it
// and the whole file as they were, and a change let through moves it once, for its own commit.
TEST_F(SQLiteTest, ATrialRunOutsideATransactionWritesNothingToTheFile) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (k INTEGER, s TEXT, r REAL)");
    db.ExecSQL("INSERT INTO t VALUES (1, 'a', 1)");
    const auto changeCounter = [this] {
        const std::string file = ReadFile(Path());
        std::uint32_t counter = 0;
        for (std::size_t i = 24; i < 28 && i < file.size(); ++i)
            counter = counter << 8 | static_cast<unsigned char>(file[i]);
        return counter;
    };
    const std::string before = ReadFile(Path());
    const std::uint32_t counter = changeCounter();
    for (int i = 0; i < 50; ++i) {
        db.AddParamText(":V", "1e309");
        EXPECT_SQL_ERROR(db.ExecSQL("UPDATE t SET r = :V WHERE k = 1"),
                         "Error executing SQL: :V is not a finite number");
        // two texts: the trial runs again to tell which one is stored
        db.AddParamText(":A", "1e309");
        db.AddParamText(":B", "1e309");
        EXPECT_SQL_ERROR(db.ExecSQL("UPDATE t SET s = :A, r = :B WHERE k = 1"),
                         "Error executing SQL: :B is not a finite number");
    }
    EXPECT_EQ(changeCounter(), counter);
    EXPECT_TRUE(ReadFile(Path()) == before);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_FALSE(fs::exists(Path() + "-journal"));

    db.AddParamText(":V", "1e309");
    db.ExecSQL("UPDATE t SET s = :V WHERE k = 1");
    EXPECT_EQ(changeCounter(), counter + 1);
    EXPECT_EQ(db.GetTable("SELECT s FROM t").FieldByName("s"), "1e309");
}

// With several such texts the refusal names the one the statement would store as a number,
// wherever it stands in the statement or the queue, and whatever the others' signs; a text that
// only picks the rows is not it. Either way nothing stays changed.
TEST_F(SQLiteTest, TheRefusalNamesTheTextStoredAsANumber) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (k INTEGER, s TEXT, r REAL, x)");
    db.ExecSQL("INSERT INTO t VALUES (0, '1e309', 1, 1)");
    struct TCase {
        const char* Sql;
        std::vector<std::pair<std::string, std::string>> Queue;
        const char* Named;
    };
    const std::string inf = "1e309";
    const TCase cases[] = {
        {"INSERT INTO t (k, s, r) VALUES (1, :A, :B)", {{":A", inf}, {":B", inf}}, ":B"},
        {"INSERT INTO t (k, r, s) VALUES (1, :A, :B)", {{":A", inf}, {":B", inf}}, ":A"},
        {"INSERT INTO t (k, r, s) VALUES (1, :B, :A)", {{":A", inf}, {":B", inf}}, ":B"},
        {"INSERT INTO t (k, s, r) VALUES (1, :A, :B)", {{":A", "-1e309"}, {":B", " -2E400 "}}, ":B"},
        {"INSERT INTO t (k, s, r) VALUES (1, :A, :B)", {{":A", "+1e309"}, {":B", "-1e309"}}, ":B"},
        {"INSERT INTO t (k, s, x, r) VALUES (1, :A, :B, :C)", {{":A", inf}, {":B", inf}, {":C", inf}}, ":C"},
        {"UPDATE t SET r = :B WHERE s = :A", {{":A", inf}, {":B", inf}}, ":B"},
        {"UPDATE t SET s = :A, x = :B * 1 WHERE k = 0", {{":A", inf}, {":B", inf}}, ":B"},
        // a name queued twice binds its last value: here a finite one
        {"INSERT INTO t (k, r, s) VALUES (1, :A, :B)",
         {{":A", inf}, {":B", inf}, {":A", "2"}, {":C", inf}},
         ""},
    };
    const auto rows = [&db] {
        return db.GetTable("SELECT group_concat(k || quote(s) || quote(r) || quote(x)) AS v FROM t")
            .FieldByName("v");
    };
    for (const bool inTransaction : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Sql) + (inTransaction ? " (in a transaction)" : ""));
            if (inTransaction) db.BeginTransaction();
            const std::string before = rows();
            for (const auto& [name, text] : c.Queue)
                db.AddParamText(name, text);
            if (*c.Named) {
                EXPECT_SQL_ERROR(db.ExecSQL(c.Sql),
                                 "Error executing SQL: " + std::string(c.Named) + " is not a finite number");
                EXPECT_EQ(rows(), before);
            } else {
                db.ExecSQL(c.Sql);
                EXPECT_EQ(db.RowsChanged(), 1);
                db.ExecSQL("DELETE FROM t WHERE k = 1");
            }
            EXPECT_EQ(db.InTransaction(), inTransaction);
            if (inTransaction) db.Commit();
        }
    }
    EXPECT_EQ(rows(), "0'1e309'1.01");
}

// A trial whose error ends the caller's transaction (a conflict clause of ROLLBACK) refuses the
// statement with SQLite's reason rather than letting it run outside that transaction; outside a
// transaction the statement runs and fails as it would have.
TEST_F(SQLiteTest, ATrialThatEndsTheTransactionRefusesTheStatement) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (k INTEGER PRIMARY KEY, s TEXT)");
    db.ExecSQL("INSERT INTO t VALUES (1, 'a')");
    for (const bool inTransaction : {true, false}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
        if (inTransaction) db.BeginTransaction();
        db.ExecSQL("INSERT INTO t VALUES (2, 'b')");
        db.AddParamText(":V", "1e309");
        EXPECT_SQL_ERROR(db.ExecSQL("INSERT OR ROLLBACK INTO t VALUES (1, :V)"),
                         "Error executing SQL statement: UNIQUE constraint failed: t.k");
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(db.GetTable("SELECT group_concat(k) AS k FROM t").FieldByName("k"),
                  inTransaction ? "1" : "1,2");
        db.ExecSQL("DELETE FROM t WHERE k = 2");
    }
}

TEST_F(SQLiteTest, ColumnsAreReadByTheirDeclaredTypeOrValueByValue) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (k INTEGER, i INTEGER, r REAL, s TEXT, b BLOB, x)");
    db.ExecSQL("INSERT INTO t VALUES (1, 5, 5, 'abc', x'00FF', 7)");
    db.ExecSQL("INSERT INTO t VALUES (2, 5.5, 0.1, 12, 'text', 'seven')");
    db.ExecSQL("INSERT INTO t VALUES (3, NULL, 1e20, NULL, NULL, 2.5)");
    db.ExecSQL("INSERT INTO t VALUES (4, 'abc', 1.5e-7, '가', x'41', x'4243')");
    const TSQLiteTable t = db.GetTable("SELECT i, r, s, b, x, CASE k WHEN 1 THEN NULL WHEN 2 THEN 10 "
                                       "ELSE 'text' END AS e FROM t ORDER BY k");
    const std::vector<std::vector<std::string>> expected = {
        {"5", "5", "abc", std::string("\0\xFF", 2), "7", ""},
        {"5.5", "0.1", "12", "text", "seven", "10"}, // an INTEGER column keeps a fraction
        {"", "1E20", "", "", "2.5", "text"},
        {"0", "1.5E-7", "가", "A", "BC", "text"},
    };
    TSQLiteTable rows = t;
    for (const auto& row : expected) {
        ASSERT_FALSE(rows.Eof());
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(rows.FieldAsString(c), row[static_cast<std::size_t>(c)])
                << "row " << rows.Row() << " col " << c;
        rows.Next();
    }
    EXPECT_TRUE(rows.Eof());
}

TEST_F(SQLiteTest, InvalidUtf8TextReadsEmptyButBlobsStayAsTheyAre) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (s TEXT, b BLOB)");
    db.ExecSQL("INSERT INTO t VALUES (CAST(x'B0A1' AS TEXT), x'B0A1')");
    const TSQLiteTable t = db.GetTable("SELECT s, b, s || '' AS e FROM t");
    EXPECT_EQ(t.FieldAsString(0), "");
    EXPECT_EQ(t.FieldAsString(1), "\xB0\xA1");
    EXPECT_EQ(t.FieldAsString(2), "");
    EXPECT_EQ(t.FieldAsBlobText(1), "\xB0\xA1");
}

// What a document prints of a value: a malformed text keeps its characters, each bad byte
// U+FFFD, and -2^63 keeps the digits its 15-digit text would carry past the range; everything
// else reads as FieldAsString reads it.
TEST_F(SQLiteTest, PrintedValues) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (s TEXT, r REAL, b BLOB)");
    db.ExecSQL("INSERT INTO t VALUES (CAST(X'41FF42C343E0808044C080' AS TEXT), -9223372036854775808, x'FF')");
    db.ExecSQL("INSERT INTO t VALUES ('가나', -9223372036854774784, NULL)");
    db.ExecSQL("INSERT INTO t VALUES (NULL, 9.3e18, NULL)");
    TSQLiteTable t = db.GetTable("SELECT s, r, b, 1.5 AS x FROM t ORDER BY rowid");
    EXPECT_EQ(t.FieldAsString(0), "");
    EXPECT_EQ(t.PrintedByName("s"), "A\uFFFDB\uFFFDC\uFFFD\uFFFD\uFFFDD\uFFFD\uFFFD");
    EXPECT_EQ(t.FieldAsString(1), "-9.22337203685478E18");
    EXPECT_EQ(t.FieldAsPrinted(1), "-9223372036854775808");
    EXPECT_EQ(t.FieldAsPrinted(2), "\xFF");
    EXPECT_EQ(t.FieldAsPrinted(3), "1.5");
    t.Next();
    EXPECT_EQ(t.FieldAsPrinted(0), "가나");
    EXPECT_EQ(t.FieldAsPrinted(1), t.FieldAsString(1));
    t.Next();
    EXPECT_EQ(t.FieldAsPrinted(0), "");
    EXPECT_EQ(t.FieldAsPrinted(1), "9.3E18");
}

TEST_F(SQLiteTest, TypedReadsAndTheirErrors) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (i INTEGER, r REAL, s TEXT, b BLOB)");
    db.ExecSQL("INSERT INTO t VALUES (NULL, 2.75, 'x', x'01')");
    TSQLiteTable t = db.GetTable("SELECT * FROM t");
    EXPECT_EQ(t.FieldAsInteger(0), 0);
    EXPECT_EQ(t.FieldAsDouble(0), 0);
    EXPECT_EQ(t.FieldAsInteger(1), 2);
    EXPECT_EQ(t.FieldAsDouble(1), 2.75);
    EXPECT_SQL_ERROR(t.FieldAsInteger(2), "Not an integer or numeric field");
    EXPECT_SQL_ERROR(t.FieldAsDouble(3), "Not an integer or numeric field");
    EXPECT_SQL_ERROR(t.FieldAsBlobText(2), "Not a Blob field");
    EXPECT_SQL_ERROR(t.FieldIndex("missing"), "Field not found in dataset: missing");
    EXPECT_EQ(t.FieldIndex("R"), 1); // names compare without case
    EXPECT_TRUE(t.Bof());
    EXPECT_TRUE(t.Next()); // passes the last row
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.Next());
    EXPECT_SQL_ERROR(t.FieldAsString(0), "Table is at End of File");
    EXPECT_TRUE(t.Previous());
    EXPECT_FALSE(t.Previous());
    EXPECT_EQ(t.FieldAsString(2), "x");
}

TEST_F(SQLiteTest, AnEmptyResultHasNoColumnNames) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (a TEXT)");
    const TSQLiteTable t = db.GetTable("SELECT a FROM t");
    EXPECT_EQ(t.Count(), 0);
    EXPECT_TRUE(t.Eof());
    EXPECT_SQL_ERROR(t.FieldIndex("a"), "Field a Not found. Empty dataset");
    const TSQLiteTable m = db.GetTable("SELECT MAX(a) AS M FROM t");
    EXPECT_EQ(m.Count(), 1);
    EXPECT_EQ(m.FieldByName("m"), "");
}

TEST_F(SQLiteTest, ARowsPartsAreTablesOfTheirOwnInTheStatementsOrder) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (a INTEGER, b TEXT)");
    db.ExecSQL("INSERT INTO t VALUES (1, 'x'), (2, NULL), (3, 'z'), (4, '넷'), (5, 'e')");
    const auto parts = [&](const std::string& sql, int partRows) {
        std::string text;
        db.GetRowsInParts(sql, partRows, [&](TSQLiteTable&& part) {
            text += "[" + part.ColumnName(0) + "," + part.ColumnName(1) + "]";
            for (; !part.Eof(); part.Next())
                text += part.FieldAsString(0) + part.FieldAsString(1) + ";";
        });
        return text;
    };
    EXPECT_EQ(parts("SELECT a, b FROM t ORDER BY a DESC", 2), "[a,b]5e;4넷;[a,b]3z;2;[a,b]1x;");
    EXPECT_EQ(parts("SELECT a, b AS B2 FROM t", 5), "[a,B2]1x;2;3z;4넷;5e;");
    EXPECT_EQ(parts("SELECT a, b FROM t WHERE a > 9", 2), ""); // no part at all
    // A failure on the third row, after the first part was handed over.
    std::string before;
    EXPECT_SQL_ERROR(db.GetRowsInParts("SELECT a, CASE WHEN a = 3 THEN abs(-9223372036854775807 - 1) END FROM t", 2,
                                        [&](TSQLiteTable&& part) { before += std::to_string(part.Count()); }),
                     "Could not retrieve data: integer overflow");
    EXPECT_EQ(before, "2");

    // Parts written into the memory of parts handed back: each holds only its own rows, texts
    // longer than a chunk of the earlier use included.
    db.ExecSQL("INSERT INTO t VALUES (6, printf('%.*c', 70000, 'L')), (7, 'g'), (8, printf('%.*c', 200000, 'M'))");
    std::vector<TSQLiteTable> handedBack;
    std::string text;
    int reused = 0;
    db.GetRowsInParts(
        "SELECT a, b FROM t ORDER BY a", 2,
        [&](TSQLiteTable&& part) {
            for (; !part.Eof(); part.Next())
                text += part.FieldAsString(0) + ":" + std::to_string(part.FieldAsString(1).size()) + ";";
            text += "|";
            handedBack.push_back(std::move(part));
        },
        [&](TSQLiteTable& part) {
            if (handedBack.empty()) return false;
            part = std::move(handedBack.back());
            handedBack.pop_back();
            ++reused;
            return true;
        });
    EXPECT_EQ(text, "1:1;2:0;|3:1;4:3;|5:1;6:70000;|7:1;8:200000;|");
    EXPECT_EQ(reused, 4); // after every full part, the last one too
    db.ExecSQL("DELETE FROM t WHERE a > 5");

    // An exception raised by the receiver ends the statement; the connection goes on at once.
    int seen = 0;
    EXPECT_THROW(db.GetRowsInParts("SELECT a FROM t", 2,
                                    [&](TSQLiteTable&&) {
                                        if (++seen == 2) throw std::runtime_error("enough");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(seen, 2);
    db.ExecSQL("DELETE FROM t WHERE a > 2");
    EXPECT_EQ(parts("SELECT a, b FROM t", 2), "[a,b]1x;2;");
}

TEST_F(SQLiteTest, ErrorTexts) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (a INTEGER)");
    db.ExecSQL("INSERT INTO t VALUES (1)");
    EXPECT_SQL_ERROR(db.ExecSQL("SELEC 1"), "Error executing SQL: near \"SELEC\": syntax error");
    EXPECT_SQL_ERROR(db.ExecSQL("SELECT a FROM t"), "Error executing SQL statement: ");
    EXPECT_SQL_ERROR(db.GetTable("SELECT abs(-9223372036854775807 - 1)"),
                     "Could not retrieve data: integer overflow");
    EXPECT_SQL_ERROR(db.GetTable("   "), "Error executing SQL: ");

    // A database another connection holds exclusively cannot even be prepared against.
    TSQLiteDatabase other(Path());
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "BEGIN EXCLUSIVE; INSERT INTO t VALUES (2)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_SQL_ERROR(other.GetTable("SELECT * FROM t"),
                     "Could not prepare SQL statement: database is locked");
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

TEST_F(SQLiteTest, Transactions) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (a INTEGER)");
    db.BeginTransaction();
    EXPECT_TRUE(db.InTransaction());
    EXPECT_SQL_ERROR(db.BeginTransaction(), "Transaction already open");
    db.ExecSQL("INSERT INTO t VALUES (1)");
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    db.BeginTransaction();
    db.ExecSQL("INSERT INTO t VALUES (2)");
    db.Commit();
    EXPECT_EQ(db.GetTable("SELECT group_concat(a) AS g FROM t").FieldByName("g"), "2");
}

// A connection lent to another thread is that thread's alone until the lease ends: every call
// from elsewhere is refused (before the borrower takes it, from every thread), nothing of a
// refused call stays behind, the file name stays readable, and the lease's end gives it back.
TEST_F(SQLiteTest, ALentConnectionRefusesEveryOtherThreadUntilTheLeaseEnds) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (a INTEGER, b TEXT)");
    const auto refusesEveryCall = [this, &db](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_THROW(db.AddParamInt(":a", 1), std::logic_error);
        EXPECT_THROW(db.AddParamFloat(":a", 1.5), std::logic_error);
        EXPECT_THROW(db.AddParamText(":b", "x"), std::logic_error);
        EXPECT_THROW(db.GetTable("SELECT * FROM t"), std::logic_error);
        EXPECT_THROW(db.GetRowsInParts("SELECT * FROM t", 1, [](TSQLiteTable&&) {}), std::logic_error);
        EXPECT_THROW(db.ExecSQL("INSERT INTO t VALUES (9, 'no')"), std::logic_error);
        EXPECT_THROW(db.BeginTransaction(), std::logic_error);
        EXPECT_THROW(db.Commit(), std::logic_error);
        EXPECT_THROW(db.Rollback(), std::logic_error);
        EXPECT_THROW(db.InTransaction(), std::logic_error);
        EXPECT_THROW(db.RowsChanged(), std::logic_error);
        EXPECT_THROW(db.Lend(), std::logic_error);
        EXPECT_EQ(db.FileName(), Path());
    };
    {
        TSQLiteDatabase::TLease lease = db.Lend();
        refusesEveryCall("lent, not taken");
        std::promise<void> taken, refused;
        std::thread borrower([&] {
            lease.Take();
            db.BeginTransaction();
            db.AddParamText(":b", "lent");
            taken.set_value();
            refused.get_future().wait();
            // The lender's refused parameters never reached the queue.
            db.ExecSQL("INSERT INTO t VALUES (:a, :b)");
            db.Commit();
        });
        taken.get_future().wait();
        refusesEveryCall("taken by another thread");
        EXPECT_THROW(lease.Take(), std::logic_error);
        refused.set_value();
        borrower.join();
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(db.GetTable("SELECT quote(a) || b AS r FROM t").FieldByName("r"), "NULLlent");
    // Given back, it can be lent again.
    TSQLiteDatabase::TLease again = db.Lend();
    again.Take();
    EXPECT_EQ(db.RowsChanged(), 1);
}

// The borrower's mark is its own while the lease is out: a thread started after it ended is
// refused, although the C library may give it the ended thread's stack and thread-local storage.
TEST_F(SQLiteTest, ThreadsStartedAfterTheBorrowerEndedAreRefusedWhileTheLeaseIsOut) {
    TSQLiteDatabase db(Path());
    TSQLiteDatabase::TLease lease = db.Lend();
    std::thread([&] {
        lease.Take();
        db.ExecSQL("CREATE TABLE t (a)");
    }).join();
    for (int i = 0; i < 4; ++i)
        std::thread([&] { EXPECT_THROW(db.ExecSQL("INSERT INTO t VALUES (1)"), std::logic_error); }).join();
}

// A database ended while its connection is lent would leave the borrower on freed memory: the
// program stops there, in every build, naming the lease, whether the lease was taken or not.
TEST_F(SQLiteTest, EndingADatabaseWhileItsConnectionIsLentAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a process of its own, whatever ran before
    const char* const message =
        "was ended while its connection was lent: a TSQLiteDatabase::TLease is still out";
    EXPECT_DEATH(
        {
            auto db = std::make_unique<TSQLiteDatabase>(Path());
            TSQLiteDatabase::TLease lease = db->Lend();
            db.reset();
        },
        message);
    EXPECT_DEATH(
        {
            auto db = std::make_unique<TSQLiteDatabase>(Path());
            TSQLiteDatabase::TLease lease = db->Lend();
            std::thread([&] { lease.Take(); }).join();
            db.reset();
        },
        message);
}

// A statement text that comes back runs its kept compiled form: it must behave as a new one,
// after a failure, across a transaction and after the schema changed under it.
TEST_F(SQLiteTest, RepeatedStatementsBehaveAsNewOnes) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)");
    const std::string insert = "INSERT INTO t VALUES (:A, :B)";
    const std::string select = "SELECT * FROM t ORDER BY a";
    db.BeginTransaction();
    for (int i = 1; i <= 3; ++i) {
        db.AddParamInt(":A", i);
        db.AddParamText(":B", "v" + std::to_string(i));
        db.ExecSQL(insert);
        EXPECT_EQ(db.GetTable(select).Count(), i);
    }
    db.AddParamInt(":A", 2);
    EXPECT_SQL_ERROR(db.ExecSQL(insert), "Error executing SQL statement: UNIQUE constraint failed: t.a");
    db.AddParamInt(":A", 4);
    db.ExecSQL(insert); // :B not queued this time: NULL
    EXPECT_SQL_ERROR(db.ExecSQL(select), "Error executing SQL statement: ");
    db.Commit();
    TSQLiteTable t = db.GetTable(select);
    ASSERT_EQ(t.Count(), 4);
    for (int i = 0; i < 3; ++i)
        t.Next();
    EXPECT_EQ(t.FieldAsString(0), "4");
    EXPECT_TRUE(t.FieldIsNull(1));

    db.ExecSQL("DROP TABLE t");
    EXPECT_SQL_ERROR(db.ExecSQL(insert), "Error executing SQL: no such table: t");
    EXPECT_SQL_ERROR(db.GetTable(select), "Error executing SQL: no such table: t");
    db.ExecSQL("CREATE TABLE t (a INTEGER, b TEXT, c REAL)");
    db.AddParamInt(":A", 5);
    EXPECT_SQL_ERROR(db.ExecSQL(insert),
                     "Error executing SQL: table t has 3 columns but 2 values were supplied");
    db.ExecSQL("INSERT INTO t VALUES (6, 'x', 0.5)");
    const TSQLiteTable u = db.GetTable(select);
    ASSERT_EQ(u.ColCount(), 3);
    EXPECT_EQ(u.FieldByName("c"), "0.5");
}

// Another connection may change a table between two runs of one query text: the kept
// statement recompiles on its first step, and the result must have the table's new columns
// and their declared types, as a newly compiled query would.
TEST_F(SQLiteTest, AKeptQuerySeesAnotherConnectionsSchemaChange) {
    TSQLiteDatabase db(Path());
    db.ExecSQL("CREATE TABLE t (a INTEGER, b TEXT)");
    db.ExecSQL("INSERT INTO t VALUES (1, 'x')");
    const std::string select = "SELECT * FROM t";
    ASSERT_EQ(db.GetTable(select).ColCount(), 2);

    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &h), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(h, "ALTER TABLE t ADD COLUMN c REAL; UPDATE t SET c = 2", nullptr, nullptr, nullptr),
        SQLITE_OK);
    const TSQLiteTable t = db.GetTable(select);
    ASSERT_EQ(t.ColCount(), 3);
    EXPECT_EQ(t.FieldByName("c"), "2");
    EXPECT_EQ(t.FieldAsString(0), "1");

    // Same columns, other declared types: a text column keeps its leading zeros.
    ASSERT_EQ(sqlite3_exec(h,
                           "DROP TABLE t; CREATE TABLE t (a TEXT, b TEXT, c TEXT);"
                           "INSERT INTO t VALUES ('007', 'y', '2.50')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
    const TSQLiteTable u = db.GetTable(select);
    ASSERT_EQ(u.ColCount(), 3);
    EXPECT_EQ(u.FieldAsString(0), "007");
    EXPECT_EQ(u.FieldByName("c"), "2.50");
}

TEST_F(SQLiteTest, TheWrapperLeavesThePragmasAlone) {
    {
        TSQLiteDatabase db(Path());
        db.GetTable("PRAGMA journal_mode=WAL");
        db.ExecSQL("CREATE TABLE t (a)");
    }
    TSQLiteDatabase db(Path(), false);
    db.BeginTransaction();
    db.ExecSQL("INSERT INTO t VALUES (1)");
    db.Commit();
    EXPECT_EQ(db.GetTable("PRAGMA journal_mode").FieldAsString(0), "wal");
}

// SQLite's blocks: each at least the size asked for, as SQLite rounds it, and aligned; a resize
// keeps what fits; a block given back comes again for the next one of its size on the same
// thread, whichever thread took it first; a thread keeps a bounded amount.
TEST(SQLiteMemory, BlocksKeepSizeAndContentsAndComeBackOnTheThreadThatGaveThem) {
    namespace m = morvane::sqlitememory;
    for (int n : {1, 15, 16, 17, 1000, 1024, 1025, 70000}) {
        for (int to : {1, n / 2 + 1, n + 1, 1024, 3000, 100000}) {
            auto* p = static_cast<unsigned char*>(m::Take(n));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(m::SizeOf(p), m::RoundUp(n));
            EXPECT_GE(m::RoundUp(n), n);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
            for (int i = 0; i < n; ++i)
                p[i] = static_cast<unsigned char>(i * 7);
            p = static_cast<unsigned char*>(m::Resize(p, to));
            ASSERT_NE(p, nullptr);
            EXPECT_GE(m::SizeOf(p), to);
            for (int i = 0; i < std::min(n, to); ++i)
                ASSERT_EQ(p[i], static_cast<unsigned char>(i * 7)) << n << " to " << to << " at " << i;
            m::Give(p);
        }
    }
    void* const a = m::Take(100);
    m::Give(a);
    const std::size_t kept = m::KeptByThisThread();
    EXPECT_EQ(m::Take(97), a); // the same 112-byte size
    EXPECT_EQ(m::KeptByThisThread(), kept - 112);
    m::Give(a);

    void* const mine = m::Take(200);
    std::thread([mine] {
        m::Give(m::Take(200)); // the thread's first block
        m::Give(mine);
        EXPECT_EQ(m::Take(200), mine);
        m::Give(mine);
        std::vector<void*> many;
        for (int i = 0; i < 6000; ++i)
            many.push_back(m::Take(1024));
        for (void* p : many)
            m::Give(p);
        EXPECT_GT(m::KeptByThisThread(), 0u);
        EXPECT_LE(m::KeptByThisThread(), std::size_t(1) << 20);
    }).join();
}

} // namespace
