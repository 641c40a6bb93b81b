// The validators' pieces (see BillSheetChecks.h).
#include "jobs/bills/BillSheetChecks.h"

#include "app/u_SysLib.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillStoredRows.h"
#include "platform/NumberText.h"
#include "platform/Processors.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace morvane::bills {

namespace {

std::string RowNo(int row) {
    return std::to_string(row + 1);
}

// Below this many rows a second thread costs more than it saves.
constexpr int RowsApartFrom = 2000;

// Rows from .. to - 1 in order up to the first failure (its text, or the error it raised), and
// how many passed before it; stops early, as passed, when told to.
struct TRowsOutcome {
    std::string Error;
    std::exception_ptr Raised;
    int Passed = 0;
};

// How far the rows checked beside have passed, for the rows written behind them: every row
// below Passed has passed (its hand-over into the table done); Over once the check has ended.
class TRowsFrontier {
public:
    void Publish(int passed, bool over) {
        {
            const std::lock_guard<std::mutex> hold(FLock);
            FPassed = passed;
            FOver = over;
        }
        FMoved.notify_all();
    }
    // Waits until row r has passed (true) or the check has ended short of it (false).
    bool WaitFor(int r) {
        std::unique_lock<std::mutex> hold(FLock);
        FMoved.wait(hold, [&] { return FPassed > r || FOver; });
        return FPassed > r;
    }

private:
    std::mutex FLock;
    std::condition_variable FMoved;
    int FPassed = 0;
    bool FOver = false;
};

TRowsOutcome CheckRows(const TBillValidation& validation, int from, int to, const std::atomic<bool>& stop,
                       TRowsFrontier* frontier = nullptr) {
    // Told in steps: a writer waiting for every single row would cost more than it gains.
    constexpr int Step = 256;
    TRowsOutcome out;
    try {
        for (int r = from; r < to && !stop.load(std::memory_order_relaxed); ++r) {
            out.Error = validation.Row(r);
            if (!out.Error.empty()) break;
            ++out.Passed;
            if (frontier && out.Passed % Step == 0) frontier->Publish(r + 1, false);
        }
    } catch (...) {
        out.Raised = std::current_exception();
    }
    if (frontier) frontier->Publish(from + out.Passed, true);
    return out;
}

// The rows 1 .. to - 1 written in order once the rows below `checked` and those the frontier
// lets pass have passed; stops at the first row that has not, or at the first error raised.
void WriteBehind(TWriteBehind& behind, int checked, int to, TRowsFrontier& frontier) {
    behind.Started = true;
    try {
        behind.Start();
        int r = 1;
        for (; r < to; ++r) {
            if (r >= checked && !frontier.WaitFor(r)) break;
            behind.Write(r);
        }
        behind.AllWritten = r == to;
    } catch (...) {
        behind.Failed = std::current_exception();
    }
}

} // namespace

void RunBillValidation(const TColumnGrid& table, Tfrm_Progress& progress, std::string& errorText,
                       int& resultCode, const TBillValidation& validation) {
    const int widest = validation.MaxWidth > 0 ? validation.MaxWidth : validation.DeclaredWidth;
    if (TrimBillText(table.RowText(1)).empty() || table.ColCount() < validation.DeclaredWidth ||
        table.ColCount() > widest) {
        errorText = validation.TableError;
        resultCode = 1;
    }
    try {
        if (validation.Before) {
            std::string e = validation.Before();
            if (!e.empty()) {
                errorText = std::move(e);
                return;
            }
        }
        int last = table.RowCount();
        const int to = last;
        std::atomic<bool> stop = false;
        TRowsOutcome second;
        TRowsFrontier frontier;
        TWriteBehind* const behind = validation.Behind;
        std::thread beside;
        if (validation.RowsApart && last - 1 >= RowsApartFrom && UsableProcessors() >= 2) {
            // Writing behind, this thread has the writes to do as well: it checks a quarter.
            const int split = 1 + (last - 1) / (behind ? 4 : 2);
            try {
                beside = std::thread([&, split] {
                    second = CheckRows(validation, split, to, stop, behind ? &frontier : nullptr);
                });
                last = split;
            } catch (const std::system_error&) {
                // No thread to be had: the rows are checked one after the other.
            }
        }
        struct TJoin {
            std::thread& Thread;
            std::atomic<bool>& Stop;
            ~TJoin() {
                Stop = true;
                if (Thread.joinable()) Thread.join();
            }
        } join{beside, stop};
        for (int r = 1; r < last; ++r) {
            std::string e = validation.Row(r);
            if (!e.empty()) {
                errorText = std::move(e);
                return;
            }
            progress.gg_Main.AddProgress(1);
        }
        if (beside.joinable()) {
            if (behind) WriteBehind(*behind, last, to, frontier);
            beside.join();
            progress.gg_Main.AddProgress(second.Passed);
            if (second.Raised) std::rethrow_exception(second.Raised);
            if (!second.Error.empty()) errorText = std::move(second.Error);
        }
    } catch (const std::exception& e) {
        errorText = std::string(validation.CheckError) + e.what();
        resultCode = 1;
    }
}

bool HoldsTextForNumber(const xls::TSheet& sheet, int col, int row) {
    // NaN and the infinities are no amounts: they would slip past every floor and sign rule
    // and reach the database as 0, NULL or infinity.
    const double value = sheet.ReadFloat(col, row);
    if (!std::isfinite(value)) return true;
    if (value != 0) return false;
    const std::string text = sheet.ReadString(col, row);
    return text != "0" && !text.empty();
}

std::string CheckPriceCell(const xls::TSheet& sheet, int col, int row, const char* label) {
    if (!HoldsTextForNumber(sheet, col, row)) return {};
    return RowNo(row) + label + sheet.ReadString(col, row) + ")는 문자가 허용되지 않습니다.";
}

std::string CheckQuantityChange(const xls::TSheet& sheet, int col, int row, long double change,
                                const std::string& designQty) {
    if (HoldsTextForNumber(sheet, col, row))
        return RowNo(row) + "번째 줄의 증감수량(" + sheet.ReadString(col, row) +
               ")은 문자가 허용되지 않습니다.";
    if (change < 0 && StrToFloatDef0(designQty) < -change)
        return RowNo(row) + "번째 줄의 증감수량(" + FloatToStr(change) + ")과 설계수량(" + designQty +
               ")의 합은 음(-)의 값을 가질 수 없습니다.";
    return {};
}

namespace {

// A text of decimal digits alone (at most 18) as its number; false for any other text.
bool PlainWholeNumber(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 18) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && text[0] != '-';
}

} // namespace

std::string CheckRowCode(int row, const std::string& sheetText, const std::string& tableText,
                         const char* label) {
    // Row codes are whole numbers as a rule: compared as such without the general conversion.
    long long sheetCode = 0, tableCode = 0;
    if (PlainWholeNumber(sheetText, sheetCode) && PlainWholeNumber(tableText, tableCode)) {
        if (sheetCode == tableCode) return {};
    } else if (StrToFloatDef0(tableText) == StrToFloatDef0(sheetText)) {
        return {};
    }
    return RowNo(row) + " 번째 줄의 " + label + "(" + sheetText + ", " + tableText + ")이 원래 입찰 Data와 다릅니다.";
}

std::string CheckItemNumber(int row, const std::string& sheetText, const std::string& tableText) {
    if (TrimmedBillText(tableText) == TrimmedBillText(sheetText)) return {};
    return RowNo(row) + " 번째 줄의 번호(" + sheetText + ", " + tableText + ")이 원래 입찰 Data와 다릅니다.";
}

std::string CheckSameText(int row, const char* what, const std::string& sheetText,
                          const std::string& tableText) {
    const std::string_view s = TrimmedBillText(sheetText), t = TrimmedBillText(tableText);
    if (s == t) return {};
    return RowNo(row) + " 번째 줄의 " + what + "(" + std::string(s) + ", " + std::string(t) +
           ")이 원래 입찰 Data와 다릅니다.";
}

std::string CheckNameSizeUnit(const xls::TSheet& sheet, int row, int nameCol, const TColumnGrid& table,
                              bool itemRow) {
    std::string e = CheckSameText(row, "공종명", sheet.ReadString(nameCol, row), table.Cell(StoredName, row));
    if (e.empty() && itemRow)
        e = CheckSameText(row, "규격", sheet.ReadString(nameCol + 1, row), table.Cell(StoredSize, row));
    if (e.empty() && itemRow)
        e = CheckSameText(row, "단위", sheet.ReadString(nameCol + 2, row), table.Cell(StoredUnit, row));
    return e;
}

TRowPrices ReadRowPrices(const xls::TSheet& sheet, int row, int firstCol, int decimals,
                         const TColumnGrid& table) {
    TRowPrices prices;
    prices.RowNo = row + 1;
    for (int p = 0; p < 3; ++p) {
        const auto i = static_cast<std::size_t>(p);
        prices.Value[i] = TruncTo(decimals, sheet.ReadFloat(firstCol + p, row));
        prices.Stored[i] = table.Cell(StoredMPrice + p, row);
        prices.Flag[i] = table.Cell(StoredMNegative + p, row);
        prices.Survey[i] = table.Cell(StoredMsPrice + p, row);
    }
    return prices;
}

void HandOverRow(TColumnGrid& table, int row, long double quantity, const TRowPrices& prices) {
    table.SetCell(StoredQty, row, BillFloatText(quantity));
    for (int p = 0; p < 3; ++p)
        table.SetCell(StoredMPrice + p, row, BillFloatText(prices.Value[static_cast<std::size_t>(p)]));
}

std::string CheckQuantityHeads(const xls::TSheet& sheet, const TBillSheetLayout& layout) {
    for (const char* head : {"수량", "설계수량", "증감수량", "적용수량"}) {
        const int col = SheetColumnOf(layout, head);
        if (col < 0) continue;
        const std::string shown = TrimBillText(sheet.ReadString(col, 0));
        if (shown != head)
            return "1 번째 줄의 " + std::string(head) + " 제목(" + shown +
                   ")이 내보낸 내역서 양식과 다릅니다.";
    }
    return {};
}

std::string CheckBillSheet(const xls::TXLSBook& book, const std::optional<TBillSheetLayout>& layout,
                           const xls::TSheet*& sheet) {
    sheet = &book.Sheets().Items(0);
    if (!layout) return BillTableErrorText;
    return CheckQuantityHeads(*sheet, *layout);
}

std::string CheckPriceCells(const xls::TSheet& sheet, int firstCol, int row) {
    std::string e = CheckPriceCell(sheet, firstCol, row, "번째 줄의 재료비(");
    if (e.empty()) e = CheckPriceCell(sheet, firstCol + 1, row, "번째 줄의 노무비(");
    if (e.empty()) e = CheckPriceCell(sheet, firstCol + 2, row, "번째 줄의 경비(");
    return e;
}

std::string CheckCodedRowIdentity(const xls::TSheet& sheet, int row, const TColumnGrid& table, bool itemRow) {
    std::string e = CheckRowCode(row, sheet.ReadWideString(1, row), table.Cell(StoredDetailCd, row));
    if (e.empty())
        e = CheckItemNumber(row, sheet.ReadString(2, row), table.Cell(StoredNumberOrItemKind, row));
    if (e.empty()) e = CheckNameSizeUnit(sheet, row, 3, table, itemRow);
    return e;
}

} // namespace morvane::bills
