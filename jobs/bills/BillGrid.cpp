// Filling the bill grid (see BillGrid.h).
#include "jobs/bills/BillGrid.h"

#include "app/u_frm_Progress.h"

#include <charconv>
#include <cmath>

namespace morvane::bills {

std::string BillMemoCell(const std::string& memo1, const std::string& memo2) {
    if (!memo1.empty() && !memo2.empty()) return memo1 + ", " + memo2;
    return memo2.empty() ? memo1 : memo2;
}

std::string TrimBillText(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(b, e - b);
}

std::string BillDecimalText(double value) {
    if (!std::isfinite(value)) return "0.0";
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 5);
    std::string text(buf, r.ptr);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text += '0';
    if (text == "-0.0") text = "0.0";
    return text;
}

void FillBillGrid(TColumnGrid& grid, const TBillGridLayout& layout, TSQLiteTable& rows,
                  Tfrm_Progress* progress) {
    grid.SetColCount(layout.ColCount);
    grid.SetRowCount(rows.Count() + 1);
    for (const TBillGridColumn& column : layout.Columns)
        grid.SetCell(column.Col, 0, column.Head);
    if (rows.Eof()) return;

    // Result columns are looked up once; a column the statement lacks fails here, before a row.
    struct TSource {
        const TBillGridColumn* Column;
        int Field = -1;
    };
    std::vector<TSource> sources;
    int memo1 = -1, memo2 = -1;
    for (const TBillGridColumn& column : layout.Columns) {
        TSource source{&column};
        if (column.Fill == TGridFill::Memo) {
            memo1 = rows.FieldIndex("BD_Memo1");
            memo2 = rows.FieldIndex("BD_Memo2");
        } else if (column.Fill != TGridFill::Fixed && column.Fill != TGridFill::Empty) {
            source.Field = rows.FieldIndex(column.Value);
        }
        sources.push_back(source);
    }
    const int rowClass = rows.FieldIndex("BD_Class");

    for (int r = 1; !rows.Eof(); ++r, rows.Next()) {
        const bool item = rows.FieldAsString(rowClass) == "S";
        for (const TSource& s : sources) {
            const int col = s.Column->Col;
            switch (s.Column->Fill) {
            case TGridFill::Fixed:
                grid.SetCell(col, r, s.Column->Value);
                break;
            case TGridFill::Field:
                grid.SetCell(col, r, rows.FieldAsString(s.Field));
                break;
            case TGridFill::Trimmed:
                grid.SetCell(col, r, TrimBillText(rows.FieldAsString(s.Field)));
                break;
            case TGridFill::Price:
                grid.SetCell(col, r, item ? rows.FieldAsString(s.Field) : std::string("0"));
                break;
            case TGridFill::Decimal:
                grid.SetCell(col, r,
                             rows.FieldIsNull(s.Field) ? std::string()
                                                       : BillDecimalText(rows.FieldAsDouble(s.Field)));
                break;
            case TGridFill::Memo:
                grid.SetCell(col, r, BillMemoCell(rows.FieldAsString(memo1), rows.FieldAsString(memo2)));
                break;
            case TGridFill::Empty:
                break;
            }
        }
        if (progress) progress->gg_Main.AddProgress(1);
    }
}

} // namespace morvane::bills
