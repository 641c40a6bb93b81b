// The grouped bill sheet of job 160: the compact bill with a subtotal row "소계" closing each
// group of rows, the total row "합계" and the origin notice directly below. A group starts at
// each grid row whose column 20 reads "공종" (filled for edition 10 only; other editions get one
// subtotal over the whole bill).
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillSheetWriter.h"

#include <algorithm>

using namespace morvane::bills;

namespace {

// Sums of grid columns 8-15 (unit prices and amounts), indexed by grid column.
constexpr int FirstSummed = 8, LastSummed = 15;

void WriteGroupedRows(TBillSheetWriter& writer) {
    const TColumnGrid& grid = writer.Grid();
    std::vector<long double> group(LastSummed + 1, 0.0L), bill(LastSummed + 1, 0.0L);
    int s = 0;
    for (int j = 1; j < grid.RowCount(); ++j) {
        if (grid.Cell(20, j) == "공종" && j >= 2) {
            writer.WriteTotalRow(++s, "소계", group);
            std::fill(group.begin(), group.end(), 0.0L);
        } else {
            for (int c = FirstSummed; c <= LastSummed; ++c) {
                const long double v = StrToFloatDef0(grid.Cell(c, j));
                group[c] += v;
                bill[c] += v;
            }
        }
        writer.WriteGridRow(j, ++s);
        writer.Step();
    }
    writer.WriteTotalRow(++s, "소계", group);
    writer.WriteTotalRow(++s, "합계", bill);
    writer.WriteNotice(s + 1);
}

} // namespace

void Tfrm_Excel::WriteGroupedBidBillSheet(const TColumnGrid& Grid, Tfrm_Progress* Progress,
                                          std::string& ErrorText) {
    WriteBillSheet(*xls_ZezaVev, Grid, Progress, ErrorText, GroupedSheetLayout(BillContextOf(Global)),
                   BillMarksOf(Global), WriteGroupedRows);
}
