#include "platform/ColumnGrid.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ColumnGrid, CellsColumnsAndRowText) {
    TColumnGrid g;
    g.SetColCount(3);
    g.SetRowCount(2);
    g.Column(0).Name = "BDG_No";
    g.Column(1).Name = "bdg_no";
    g.Column(2).Name = "BDG_Detail";
    EXPECT_EQ(g.ColumnByName("bdg_no"), 1); // case-sensitive
    EXPECT_EQ(g.ColumnIndex("BDG_DETAIL"), -1);
    EXPECT_THROW(g.ColumnByName("x"), std::out_of_range);

    g.SetCell(0, 1, "1");
    g.SetCell(2, 1, "내 용");
    g.SetCell(7, 5, "beyond"); // outside ColCount x RowCount
    EXPECT_EQ(g.Cell(7, 5), "beyond");
    EXPECT_EQ(g.Cell(1, 1), "");
    EXPECT_EQ(g.Cell(50, 50), "");
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.RowText(1), "1\r\n\r\n내 용");

    g.SetRowCount(1);
    g.SetRowCount(2);
    EXPECT_EQ(g.Cell(2, 1), "내 용");
    g.Clear();
    EXPECT_EQ(g.Cell(2, 1), "");
    EXPECT_EQ(g.Column(2).Name, "BDG_Detail");
}

// Each column gets its place in the rows when first written: rows written in other orders, with
// empty texts, and after HoldRows from two threads at once all read back what was written.
TEST(ColumnGrid, CellsKeepTheirColumnsWhateverOrderTheyComeIn) {
    TColumnGrid g;
    g.SetColCount(6);
    g.SetRowCount(200);
    for (int c = 5; c >= 0; c -= 2)
        g.SetCell(c, 1, "r1c" + std::to_string(c));
    g.SetCell(1, 2, "r2c1");
    g.SetCell(4, 2, "");      // nothing to keep
    g.SetCell(5, 2, "r2c5");
    g.SetCell(5, 1, "");      // emptied
    EXPECT_EQ(g.RowText(1), "\r\nr1c1\r\n\r\nr1c3\r\n\r\n");
    EXPECT_EQ(g.RowText(2), "\r\nr2c1\r\n\r\n\r\n\r\nr2c5");
    EXPECT_EQ(g.Cell(4, 2), "");

    g.HoldRows();
    auto fill = [&g](int from, int to) {
        for (int r = from; r < to; ++r)
            for (int c : {4, 0, 2}) // none of them written before
                g.SetCell(c, r, std::to_string(r * 10 + c));
    };
    std::thread other(fill, 100, 200);
    fill(3, 100);
    other.join();
    for (int r = 3; r < 200; ++r)
        for (int c = 0; c < 6; ++c)
            ASSERT_EQ(g.Cell(c, r), c % 2 == 0 ? std::to_string(r * 10 + c) : "") << c << "," << r;
    EXPECT_EQ(g.Cell(3, 1), "r1c3");
}

TEST(ColumnGrid, PlacingRowsMovesEachToItsPlace) {
    TColumnGrid g;
    g.SetCell(0, 0, "head");
    for (int r = 1; r <= 3; ++r)
        g.SetCell(r, r, "row" + std::to_string(r)); // rows of different widths
    g.PlaceRows(1, {2, 0, 1, 3}); // row 4 never written
    EXPECT_EQ(g.Cell(0, 0), "head");
    EXPECT_EQ(g.Cell(2, 1), "row2");
    EXPECT_EQ(g.Cell(3, 2), "row3");
    EXPECT_EQ(g.Cell(1, 3), "row1");
    EXPECT_EQ(g.Cell(1, 4), "");
    EXPECT_EQ(g.Cell(4, 4), "");
    for (const std::vector<int>& wrong : {std::vector<int>{0, 5}, {1, 1}, {-1, 0}}) {
        EXPECT_THROW(g.PlaceRows(1, wrong), std::out_of_range);
        EXPECT_EQ(g.Cell(2, 1), "row2"); // nothing moved
        EXPECT_EQ(g.Cell(1, 3), "row1");
    }
}

} // namespace
