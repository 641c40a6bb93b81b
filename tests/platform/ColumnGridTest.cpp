#include "platform/ColumnGrid.h"

#include <gtest/gtest.h>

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
