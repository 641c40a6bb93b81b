// Filling the bill grid (see BillGrid.h).
#include "jobs/bills/BillGrid.h"

#include "app/u_frm_Progress.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace morvane::bills {

std::string BillMemoCell(std::string memo1, std::string memo2) {
    if (memo1.empty()) return memo2;
    if (!memo2.empty()) memo1 += ", " + memo2;
    return memo1;
}

std::string_view TrimmedBillText(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0 && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    std::size_t b = 0;
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    return text.substr(b, e - b);
}

std::string TrimBillText(std::string text) {
    const std::string_view kept = TrimmedBillText(text);
    const std::size_t b = static_cast<std::size_t>(kept.data() - text.data());
    text.resize(b + kept.size());
    text.erase(0, b);
    return text;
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

std::string BillFloatText(long double value) {
    // A value a double holds exactly (every number read from a database or a workbook) has the
    // same 15 significant digits whether rounded as a double or as an extended value, and a double
    // rounds much faster; so do its whole-number test and cut, which on an extended value take
    // the slow x87 rounding-mode switches. Numbers that FloatToStr writes with an exponent take
    // the long way.
    const double d = static_cast<double>(value);
    if (static_cast<long double>(d) != value) return FloatToStr(value);
    if (std::fabs(d) < 1e15 && std::trunc(d) == d) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
        return std::string(buf, r.ptr);
    }
    if (!(std::fabs(d) >= 1e-5 && std::fabs(d) < 1e15)) return FloatToStr(value);
    // The shortest text that reads back as the double is those very digits when it has at most
    // 15 significant ones (a 15-digit decimal is nearer its double than any other 15-digit one).
    {
        char shortest[40];
        const auto r = std::to_chars(shortest, shortest + sizeof shortest, d, std::chars_format::fixed);
        int digits = 0;
        bool leading = true;
        for (const char* p = shortest; p < r.ptr; ++p) {
            if (*p < '0' || *p > '9') continue;
            leading = leading && *p == '0';
            digits += !leading;
        }
        if (r.ec == std::errc() && digits <= 15) return std::string(shortest, r.ptr);
    }
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific, 14);
    const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    std::from_chars(sci.data() + e + 2, sci.data() + sci.size(), exponent);
    if (sci[e + 1] == '-') exponent = -exponent;
    if (exponent >= 15) return FloatToStr(value); // rounded up to 1E15
    std::string out = d < 0 ? "-" : "";
    if (exponent >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        out += digits.substr(0, intLen);
        if (digits.size() < intLen) out.append(intLen - digits.size(), '0');
        if (digits.size() > intLen) out += "." + digits.substr(intLen);
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

std::string BillNumberText(const TSQLiteTable& rows, int col) {
    if (rows.FieldIsNull(col)) return {};
    double value;
    try {
        value = rows.FieldAsDouble(col);
    } catch (const ESQLiteException&) {
        return rows.FieldAsString(col);
    }
    // A fraction is a stored double, which FieldAsString writes with FloatToStr; whole numbers from
    // 1E15 on keep the wrapper's own text (an integer's every digit).
    if (std::trunc(value) != value || std::fabs(value) < 1e15) return BillFloatText(value);
    return rows.FieldAsString(col);
}

namespace {

// Fills grid rows from result rows by a grid layout: the columns are looked up on the first
// rows (a column the statement lacks fails there, before a row is written), then each result row
// is written to the grid row it is given.
class TBillGridFill {
public:
    TBillGridFill(TColumnGrid& grid, const TBillGridLayout& layout) : FGrid(grid), FLayout(layout) {}

    void LookUp(const TSQLiteTable& rows) {
        for (const TBillGridColumn& column : FLayout.Columns) {
            TSource source{&column};
            if (column.Fill == TGridFill::Memo) {
                FMemo1 = rows.FieldIndex("BD_Memo1");
                FMemo2 = rows.FieldIndex("BD_Memo2");
            } else if (column.Fill != TGridFill::Fixed && column.Fill != TGridFill::Empty) {
                source.Field = rows.FieldIndex(column.Value);
            }
            FSources.push_back(source);
        }
        // Last column first: a row's first cell sizes it to its full width at once, the columns
        // written taking their places in the rows in column order.
        std::sort(FSources.begin(), FSources.end(),
                  [](const TSource& a, const TSource& b) { return a.Column->Col > b.Column->Col; });
        std::vector<int> written;
        for (auto s = FSources.rbegin(); s != FSources.rend(); ++s)
            if (s->Column->Fill != TGridFill::Empty) written.push_back(s->Column->Col);
        FGrid.PlaceColumns(written);
        // Only a price column needs the row class: a table without prices may lack it.
        FHasPrice = std::any_of(FLayout.Columns.begin(), FLayout.Columns.end(),
                                [](const TBillGridColumn& c) { return c.Fill == TGridFill::Price; });
        FRowClass = FHasPrice ? rows.FieldIndex("BD_Class") : -1;
    }

    // The current result row into grid row r.
    void Row(const TSQLiteTable& rows, int r) {
        const bool item = FHasPrice && rows.FieldAsString(FRowClass) == "S";
        for (const TSource& s : FSources) {
            const int col = s.Column->Col;
            switch (s.Column->Fill) {
            case TGridFill::Fixed:
                FGrid.SetCell(col, r, s.Column->Value);
                break;
            case TGridFill::Field:
                FGrid.SetCell(col, r, rows.FieldAsString(s.Field));
                break;
            case TGridFill::Number:
                FGrid.SetCell(col, r, BillNumberText(rows, s.Field));
                break;
            case TGridFill::Trimmed:
                FGrid.SetCell(col, r, TrimBillText(rows.FieldAsString(s.Field)));
                break;
            case TGridFill::Price:
                FGrid.SetCell(col, r, item ? BillNumberText(rows, s.Field) : std::string("0"));
                break;
            case TGridFill::Decimal:
                FGrid.SetCell(col, r,
                              rows.FieldIsNull(s.Field) ? std::string()
                                                        : BillDecimalText(rows.FieldAsDouble(s.Field)));
                break;
            case TGridFill::Memo:
                FGrid.SetCell(col, r, BillMemoCell(rows.FieldAsString(FMemo1), rows.FieldAsString(FMemo2)));
                break;
            case TGridFill::Empty:
                break;
            }
        }
    }

private:
    struct TSource {
        const TBillGridColumn* Column;
        int Field = -1;
    };
    TColumnGrid& FGrid;
    const TBillGridLayout& FLayout;
    std::vector<TSource> FSources;
    int FMemo1 = -1, FMemo2 = -1;
    bool FHasPrice = false;
    int FRowClass = -1;
};

void WriteHeads(TColumnGrid& grid, const TBillGridLayout& layout) {
    for (const TBillGridColumn& column : layout.Columns)
        grid.SetCell(column.Col, 0, column.Head);
}

} // namespace

void FillBillGrid(TColumnGrid& grid, const TBillGridLayout& layout, TBillRows& bill,
                  Tfrm_Progress* progress) {
    TSQLiteTable& rows = bill.Table;
    grid.SetColCount(layout.ColCount);
    grid.SetRowCount(rows.Count() + 1);
    if (!rows.Eof()) {
        TBillGridFill fill(grid, layout);
        fill.LookUp(rows);

        // The table is read in its own order; each row goes to its place in the bill. The last
        // grid row is made first so that the grid grows once.
        grid.SetCell(0, rows.Count(), std::string());
        for (; !rows.Eof(); rows.Next()) {
            fill.Row(rows, bill.Rank[static_cast<std::size_t>(rows.Row())] + 1);
            if (progress) progress->gg_Main.AddProgress(1);
        }
    }
    // The heads last: the rows then hold only the columns the rows fill (see TColumnGrid).
    WriteHeads(grid, layout);
}

namespace {
// Raised inside the statement's row hand-over to end a fetch no longer wanted.
struct TFetchStopped {};
} // namespace

// The database fetches on a thread of its own and hands its rows over a part at a time; Fill
// writes each part into the grid in the statement's order and lets it go, so the whole result
// is never held at once, and puts the rows in the bill's order at the end.
TBillGridFetch::TBillGridFetch(TSQLiteDatabase& db, const std::string& sql, const std::string& partCd,
                               const std::string& priceBasisLabel, TBillOrder order)
    : FOrder(order) {
    db.AddParamText(":BP_CD", partCd);
    db.AddParamText(":PriceBasis", priceBasisLabel);
    FLease.emplace(db.Lend());
    const auto fetch = [this, &db, sql] {
        try {
            FLease->Take();
            db.GetRowsInParts(
                sql, PartRows,
                [this](TSQLiteTable&& part) {
                    const std::lock_guard<std::mutex> hold(FLock);
                    if (FStop) throw TFetchStopped{};
                    FParts.push_back(std::move(part));
                    FReady.notify_one();
                },
                [this](TSQLiteTable& part) {
                    const std::lock_guard<std::mutex> hold(FLock);
                    if (FDone.empty()) return false;
                    part = std::move(FDone.back());
                    FDone.pop_back();
                    return true;
                });
        } catch (const TFetchStopped&) {
        } catch (...) {
            FQueryError = std::current_exception();
        }
        const std::lock_guard<std::mutex> hold(FLock);
        FFetched = true;
        FReady.notify_one();
    };
    try {
        FThread = std::thread(fetch);
    } catch (const std::system_error&) {
        fetch(); // no second thread to be had: every part is fetched at once
    }
}

TBillGridFetch::~TBillGridFetch() {
    {
        const std::lock_guard<std::mutex> hold(FLock);
        FStop = true;
    }
    if (FThread.joinable()) FThread.join();
    FLease.reset();
}

int TBillGridFetch::Fill(TColumnGrid& grid, const TBillGridLayout& layout) {
    grid.SetColCount(layout.ColCount);
    // A failure while filling waits for the statement's end: a failure of the statement itself
    // is the one reported, as when the whole result is fetched before the grid is filled.
    TBillRanker ranker(FOrder);
    TBillGridFill fill(grid, layout);
    std::exception_ptr fillError;
    int count = 0;
    for (;;) {
        TSQLiteTable part;
        {
            std::unique_lock<std::mutex> hold(FLock);
            FReady.wait(hold, [this] { return FFetched || !FParts.empty(); });
            if (FParts.empty()) break;
            part = std::move(FParts.front());
            FParts.pop_front();
        }
        if (!fillError) {
            try {
                ranker.Add(part);
                if (count == 0) fill.LookUp(part);
                for (; !part.Eof(); part.Next())
                    fill.Row(part, ++count);
            } catch (...) {
                fillError = std::current_exception();
            }
        }
        // Its memory serves the next parts: the fetch thread then takes no new memory.
        const std::lock_guard<std::mutex> hold(FLock);
        FDone.push_back(std::move(part));
    }
    if (FThread.joinable()) FThread.join();
    FLease.reset(); // the connection is the caller's again
    if (FQueryError) std::rethrow_exception(FQueryError);
    if (fillError) std::rethrow_exception(fillError);
    grid.SetRowCount(count + 1);
    grid.PlaceRows(1, ranker.Ranks());
    WriteHeads(grid, layout); // last, as in FillBillGrid
    return count;
}

} // namespace morvane::bills
