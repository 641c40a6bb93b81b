// The validators' pieces (see BillSheetChecks.h).
#include "jobs/bills/BillSheetChecks.h"

#include "app/u_SysLib.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/bills/NumberBound.h"
#include "platform/NumberText.h"
#include "platform/Processors.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <span>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace morvane::bills {

namespace {

std::string RowNo(int row) {
    return std::to_string(row + 1);
}

// Below this many rows a second thread costs more than it saves.
constexpr int RowsApartFrom = 2000;

// The rows from .. to - 1 checked in order on a thread of their own, up to the first failure (its
// text, or the error it raised) or until told to stop. The verdicts of the rows that passed go to
// the validation's thread in order (Take), a step of rows at a time: waiting for every single row
// would cost more than it gains.
class TRowsBeside {
public:
    TRowsBeside() = default;
    TRowsBeside(const TRowsBeside&) = delete;
    TRowsBeside& operator=(const TRowsBeside&) = delete;
    ~TRowsBeside() {
        FStop = true;
        if (FThread.joinable()) FThread.join();
    }

    // False when no thread is to be had.
    bool Start(const TBillValidation& validation, const TColumnGrid& table, int from, int to) {
        try {
            FThread =
                std::thread([this, &validation, &table, from, to] { Check(validation, table, from, to); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }
    bool Running() const { return FThread.joinable(); }

    // The verdicts handed over since the last take, in row order, into `verdicts` (emptied
    // first); with `wait`, waits for some unless the check has ended. False when none came.
    bool Take(std::vector<TBillRowVerdict>& verdicts, bool wait) {
        verdicts.clear();
        std::unique_lock<std::mutex> hold(FLock, std::defer_lock);
        if (wait) {
            hold.lock();
            FMoved.wait(hold, [this] { return !FReady.empty() || FOver; });
        } else if (!hold.try_lock()) {
            return false; // being handed over: taken next time
        }
        verdicts.swap(FReady);
        return !verdicts.empty();
    }

    // Waits for the end of the check: the first failure's text, what a row raised and how many rows
    // passed before it.
    void End(std::string& error, std::exception_ptr& raised, int& passed) {
        FThread.join();
        error = std::move(FError);
        raised = FRaised;
        passed = FPassed;
    }

private:
    static constexpr std::size_t Step = 256;

    void Check(const TBillValidation& validation, const TColumnGrid& table, int from, int to) {
        std::vector<TBillRowVerdict> step;
        step.reserve(Step);
        try {
            for (int r = from; r < to && !FStop.load(std::memory_order_relaxed); ++r) {
                TBillRowVerdict verdict = validation.RowApart(table, r);
                if (!verdict.Error.empty()) {
                    FError = std::move(verdict.Error);
                    break;
                }
                ++FPassed;
                step.push_back(std::move(verdict));
                if (step.size() == Step) Publish(step, false);
            }
        } catch (...) {
            FRaised = std::current_exception();
        }
        Publish(step, true);
    }
    void Publish(std::vector<TBillRowVerdict>& step, bool over) {
        {
            const std::lock_guard<std::mutex> hold(FLock);
            for (TBillRowVerdict& verdict : step)
                FReady.push_back(std::move(verdict));
            FOver = over;
        }
        step.clear();
        FMoved.notify_one();
    }

    std::atomic<bool> FStop = false;
    // The check's outcome: read once the thread is joined.
    std::string FError;
    std::exception_ptr FRaised;
    int FPassed = 0;
    // Handed over under the lock.
    std::mutex FLock;
    std::condition_variable FMoved;
    std::vector<TBillRowVerdict> FReady;
    bool FOver = false;
    std::thread FThread; // last: started once the rest is there
};

// What a row that passed hands over, into its table row.
void HandOverVerdict(TColumnGrid& table, int row, TBillRowVerdict& verdict) {
    for (int i = 0; i < verdict.CellCount; ++i) {
        TBillRowVerdict::TCell& cell = verdict.Cells[static_cast<std::size_t>(i)];
        table.SetCell(cell.Col, row, std::move(cell.Text));
    }
}

// The rows of a validation with RowApart: on this thread the first part of the rows, each
// verdict handed over as it comes; the rest beside it (TRowsBeside). This thread alone writes the
// table: the verdicts from beside are handed over whenever some have come (so few wait in
// memory), and once the first part has passed each row is written behind (Behind) as soon as
// its verdict is in the table.
void CheckRowsApart(TColumnGrid& table, Tfrm_Progress& progress, std::string& errorText,
                    const TBillValidation& validation) {
    const int to = table.RowCount();
    TWriteBehind* const behind = validation.Behind;
    // The threads read rows the other one never writes; no row moves meanwhile.
    table.HoldRows();
    const TColumnGrid& view = table;
    TRowsBeside beside;
    int last = to;
    if (to - 1 >= RowsApartFrom && UsableProcessors() >= 2) {
        // Writing behind, this thread has the writes to do as well: it checks a quarter.
        const int split = 1 + (to - 1) / (behind ? 4 : 2);
        if (beside.Start(validation, view, split, to)) last = split;
    }
    int handedOver = last; // the rows from beside in the table: last .. handedOver - 1
    std::vector<TBillRowVerdict> taken;
    const auto handOverBeside = [&](bool wait) {
        if (!beside.Take(taken, wait)) return false;
        for (TBillRowVerdict& verdict : taken)
            HandOverVerdict(table, handedOver++, verdict);
        return true;
    };
    constexpr int TakeEvery = 256; // rows of this thread's own between two looks beside
    for (int r = 1; r < last; ++r) {
        TBillRowVerdict verdict = validation.RowApart(view, r);
        if (!verdict.Error.empty()) {
            errorText = std::move(verdict.Error);
            return;
        }
        HandOverVerdict(table, r, verdict);
        progress.gg_Main.AddProgress(1);
        if (r % TakeEvery == 0 && beside.Running()) handOverBeside(false);
    }
    if (!beside.Running()) return;

    // A write that raises ends the writing, not the check.
    const auto write = [behind](int r) {
        if (!behind || behind->Failed) return;
        try {
            if (r == 1) {
                behind->Started = true;
                behind->Start();
            }
            behind->Write(r);
        } catch (...) {
            behind->Failed = std::current_exception();
        }
    };
    int r = 1;
    for (; r < to; ++r) {
        if (r % TakeEvery == 0) handOverBeside(false);
        bool passed = r < handedOver;
        while (!passed && handOverBeside(true))
            passed = r < handedOver;
        if (!passed) break;
        write(r);
    }
    if (behind && !behind->Failed) behind->AllWritten = r == to;
    std::string error;
    std::exception_ptr raised;
    int passed = 0;
    beside.End(error, raised, passed);
    progress.gg_Main.AddProgress(passed);
    if (raised) std::rethrow_exception(raised);
    if (!error.empty()) errorText = std::move(error);
}

} // namespace

void TBillRowVerdict::HandOver(int col, std::string text) {
    if (CellCount == static_cast<int>(Cells.size()))
        throw std::length_error("A row hands over at most four cells");
    Cells[static_cast<std::size_t>(CellCount++)] = {col, std::move(text)};
}

void RunBillValidation(TColumnGrid& table, Tfrm_Progress& progress, std::string& errorText, int& resultCode,
                       const TBillValidation& validation) {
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
        if (validation.RowApart) {
            CheckRowsApart(table, progress, errorText, validation);
            return;
        }
        for (int r = 1; r < table.RowCount(); ++r) {
            std::string e = validation.Row(r);
            if (!e.empty()) {
                errorText = std::move(e);
                return;
            }
            progress.gg_Main.AddProgress(1);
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

std::string CheckPriceCells(const xls::TSheet& sheet, int firstCol, int row, bool joined) {
    std::string e;
    if (!joined) e = CheckPriceCell(sheet, firstCol, row, "번째 줄의 재료비(");
    if (e.empty()) e = CheckPriceCell(sheet, firstCol + 1, row, "번째 줄의 노무비(");
    if (e.empty())
        e = CheckPriceCell(sheet, firstCol + 2, row, joined ? "번째 줄의 (재료비+경비)(" : "번째 줄의 경비(");
    return e;
}

std::string CheckQuantityChangeBound(const xls::TSheet& sheet, int col, int row, long double change) {
    if (HoldsTextForNumber(sheet, col, row)) return {};
    return CheckCellBound(sheet, col, row, "번째 줄의 증감수량(", {change});
}

std::string CheckTakenCells(const xls::TSheet& sheet, int row, int priceCol, int changeCol,
                            long double change, const TRowPrices& prices, const TColumnGrid& table,
                            TTakenCells taken) {
    std::string e;
    if (taken.Prices) e = CheckPriceCells(sheet, priceCol, row, taken.Joined);
    if (e.empty() && taken.Change) e = CheckQuantityChangeBound(sheet, changeCol, row, change);
    if (e.empty() && taken.Change)
        e = CheckQuantityChange(sheet, changeCol, row, change, table.Cell(StoredOriQty, row));
    const std::size_t kept = taken.Change ? static_cast<std::size_t>(std::clamp(taken.KeptPrices, 0, 3)) : 0;
    if (!e.empty() || !(taken.Prices || kept > 0)) return e;

    // The quantity the change makes, and the change itself: what the row's amounts become and
    // the amount of the change alone.
    const auto larger = [](long double a, long double b) { return std::fabs(b) > std::fabs(a) ? b : a; };
    long double changed = 0;
    if (taken.Change) changed = larger(StrToFloatDef0(table.Cell(StoredOriQty, row)) + change, change);
    const char* const labels[3] = {"번째 줄의 재료비(", "번째 줄의 노무비(",
                                   taken.Joined ? "번째 줄의 (재료비+경비)(" : "번째 줄의 경비("};
    const std::size_t first = taken.Joined ? 1 : 0;
    if (taken.Prices) {
        const TBoundedPrice all[3] = {{priceCol, labels[0], prices.Value[0]},
                                      {priceCol + 1, labels[1], prices.Value[1]},
                                      {priceCol + 2, labels[2], prices.Value[2]}};
        const long double quantity =
            taken.CellsOnly ? 0 : larger(StrToFloatDef0(table.Cell(StoredQty, row)), changed);
        e = CheckPricesBound(sheet, row, std::span(all).subspan(first), quantity);
    }
    if (!e.empty() || kept == 0) return e;
    // The prices the row ends with, the stored ones it keeps first, with the changed quantity.
    TBoundedPrice after[3];
    for (std::size_t p = 0; p < 3; ++p)
        after[p] = {-1, labels[p], p < kept ? StrToFloatDef0(prices.Stored[p]) : prices.Value[p]};
    return CheckAmountsBound(row, after, changed);
}

std::string CheckCodedRowIdentity(const xls::TSheet& sheet, int row, const TColumnGrid& table, bool itemRow) {
    std::string e = CheckRowCode(row, sheet.ReadWideString(1, row), table.Cell(StoredDetailCd, row));
    if (e.empty())
        e = CheckItemNumber(row, sheet.ReadString(2, row), table.Cell(StoredNumberOrItemKind, row));
    if (e.empty()) e = CheckNameSizeUnit(sheet, row, 3, table, itemRow);
    return e;
}

} // namespace morvane::bills
