#include "data/CutProduct.h"
#include "platform/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The fragment run by SQLite itself on products the host meets, the exponent forms included that
// cutting the product's text at 16 characters misread.
TEST(CutProduct, WholePartOfTheProductAtFifteenDigits) {
    TSQLiteDatabase db(":memory:");
    struct TCase {
        const char* Left;
        const char* Right;
        const char* Whole;
    } cases[] = {
        {"2.5", "1000", "2500"},
        {"0.5", "0.0001", "0"},                        // 5.0e-05 as text read back as 5
        {"-2.5", "3", "-7"},                           // toward zero
        {"0.1", "30", "3"},                            // 3.0000000000000004
        {"28.999999999999996", "1", "29"},             // within the 15th digit
        {"1000000", "1000000000", "1000000000000000"}, // 1.0e+15 as text read back as 1
        {"123456789012.5", "10", "1234567890125"},
        {"NULL", "3", ""},
    };
    for (const TCase& c : cases) {
        TSQLiteTable t = db.GetTable("SELECT " + CutProduct(c.Left, c.Right) + " AS v");
        EXPECT_EQ(t.FieldByName("v"), c.Whole) << c.Left << " * " << c.Right;
    }
    EXPECT_EQ(db.GetTable("SELECT " + CutProduct("7.9") + " + 0.5 AS v").FieldByName("v"), "7.5");
}

// The definition the fragment keeps to, its short way included: the integer part of the value's
// %.15g text read back. Compared on whole numbers approached from both sides at every
// magnitude (where rounding to 15 digits reaches the next one), on both edges of the short way,
// and on a sweep of quantity x price products.
TEST(CutProduct, SameAsTheIntegerPartOfTheFifteenDigitText) {
    TSQLiteDatabase db(":memory:");
    const std::string reference = "CASE WHEN v IS NULL THEN NULL ELSE CAST(CAST(printf('%.15g', v) AS REAL) AS "
                                  "INTEGER) END";
    db.ExecSQL("CREATE TABLE t (v)");
    std::vector<std::string> values = {"NULL", "0", "-0.0", "'12.5'", "'1.29e2'", "'abc'", "X'3132'",
                                       "9223372036854775807", "-9223372036854775808", "1e300", "-1e300",
                                       "100000000000", "-100000000000", "99999999999.995", "100000000000.5",
                                       "0.00005", "-0.00005", "1e-300"};
    const double steps[] = {0, 0.5, 0.98, 0.9899999, 0.99, 0.995, 0.9999999, 1 - 1e-12, 1 - 1e-14, 1 - 1e-15};
    for (int e = -6; e <= 16; ++e)
        for (double step : steps)
            for (int sign : {1, -1}) {
                char buf[64];
                const double whole = e < 0 ? 0 : std::floor(std::pow(10.0, e) * 1.2345);
                std::snprintf(buf, sizeof buf, "%.17g", sign * (whole + (e < 0 ? std::pow(10.0, e) * step : step)));
                values.push_back(buf);
            }
    for (const std::string& v : values)
        db.ExecSQL("INSERT INTO t VALUES (" + v + ")");
    // Products as a bill computes them: quantities of up to four decimals times prices.
    db.ExecSQL("INSERT INTO t SELECT ((i * 7919) % 100003) / 10000.0 * ((i * 104729) % 1000003) / 10.0 FROM "
               "(WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 20000) SELECT i FROM c)");
    db.ExecSQL("INSERT INTO t SELECT 1.15 * i FROM (WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
               "WHERE i < 2000) SELECT i FROM c)");
    TSQLiteTable t = db.GetTable("SELECT quote(v) AS v, quote(" + reference + ") AS expected, quote(" +
                                 CutProduct("v") + ") AS actual FROM t");
    int rows = 0;
    for (; !t.Eof(); t.Next(), ++rows)
        EXPECT_EQ(t.FieldByName("actual"), t.FieldByName("expected")) << t.FieldByName("v");
    EXPECT_EQ(rows, static_cast<int>(values.size()) + 22000);
}

// Differences and quotients cut to the host's 16 characters of text, except where that text is
// an exponent form whose cut would lose the exponent.
TEST(CutProduct, Substr16KeepsTheHostsCutAndTheExponent) {
    TSQLiteDatabase db(":memory:");
    const std::pair<const char*, const char*> cases[] = {
        {"2.98 - 3", "-0.02"},                                      // noise beyond the 15th digit
        {"-1234567.890123449", "-1234567.8901234"},                 // the host's cut: 16 characters
        {"0.0012 - 0.001212345678901234", "-0.000012345678901234"}, // not -1.2345678901234
        {"99 - 100", "-1"},
        {"NULL", ""},
    };
    for (const auto& [value, expected] : cases) {
        TSQLiteTable t = db.GetTable("SELECT " + Substr16(value) + " AS v");
        EXPECT_EQ(t.FieldByName("v"), expected) << value;
    }
}

} // namespace
