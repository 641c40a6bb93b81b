#include "data/CutProduct.h"
#include "platform/SQLiteDatabase.h"

#include <gtest/gtest.h>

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
