/*
 * Fills and reads TSQLiteTable. The writer, the friend TSQLiteDatabase, appends cells row by row
 * through AddNumber and AddBytes: numbers keep their raw 8 bytes, and texts and blobs are copied
 * into shared byte chunks that the cell then points at. Readers move the cursor and convert the
 * current row's cell according to its stored kind. ReuseFor empties a table but keeps its chunks
 * as spares, which PushCell and AddBytes take before allocating new memory.
 */
#include "platform/SQLiteTable.h"

#include "platform/NumberText.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Only ASCII letters are folded; any other byte is compared as it is, so non-ASCII letters in
// names match only in the same case.
std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

bool TSQLiteTable::Next() {
    if (Eof()) return false;
    ++FRow;
    return true;
}

bool TSQLiteTable::Previous() {
    if (Bof()) return false;
    --FRow;
    return true;
}

int TSQLiteTable::FieldIndex(const std::string& name) const {
    // Checked before the names, so a table with no rows fails the look-up even when FUpperNames
    // holds names, as it does after ReuseFor.
    if (FRowCount == 0) throw ESQLiteException("Field " + name + " Not found. Empty dataset");
    const std::string upper = UpperAscii(name);
    // A linear scan: with duplicate result names, such as two columns called "id", the first one
    // wins.
    for (std::size_t i = 0; i < FUpperNames.size(); ++i)
        if (FUpperNames[i] == upper) return static_cast<int>(i);
    throw ESQLiteException("Field not found in dataset: " + name);
}

void TSQLiteTable::PushCell(const TCell& cell) {
    constexpr std::size_t chunkCells = std::size_t{1} << CellChunkShift;
    // Chunks are reserved to exactly 4096 cells and a new one is started only when the last is
    // full, so push_back never reallocates and cells already stored never move.
    if (FCells.empty() || FCells.back().size() == chunkCells) {
        if (FSpareCells.empty()) {
            FCells.emplace_back().reserve(chunkCells);
        } else {
            FCells.push_back(std::move(FSpareCells.back()));
            FSpareCells.pop_back();
        }
    }
    FCells.back().push_back(cell);
}

// Cleared chunks keep their capacity as spares; the cursor goes back to row 0.
void TSQLiteTable::ReuseFor(const TSQLiteTable& columns) {
    FNames = columns.FNames;
    FUpperNames = columns.FUpperNames;
    FKinds = columns.FKinds;
    for (auto& chunk : FCells) {
        chunk.clear();
        FSpareCells.push_back(std::move(chunk));
    }
    FCells.clear();
    for (auto& chunk : FBytes) {
        chunk.clear();
        FSpareBytes.push_back(std::move(chunk));
    }
    FBytes.clear();
    FRowCount = 0;
    FRow = 0;
}

void TSQLiteTable::AddNumber(const void* bytes, TValueKind kind) {
    // The bits are copied unchanged, so a double keeps its exact value, NaN included; Length is
    // fixed at 8.
    TCell cell{0, 8, kind};
    std::memcpy(&cell.Bits, bytes, sizeof cell.Bits);
    PushCell(cell);
}

void TSQLiteTable::AddBytes(const void* bytes, std::size_t len, TValueKind kind) {
    TCell cell{0, static_cast<std::uint32_t>(len), kind};
    if (len > 0) {
        // A value is never split across chunks. If the last chunk lacks room, only the newest
        // spare is tried, and it is used only if its whole capacity fits. Otherwise a new chunk of
        // at least 64 KiB is reserved, so a 100 KB blob gets a chunk of its own.
        if (FBytes.empty() || FBytes.back().capacity() - FBytes.back().size() < len) {
            if (!FSpareBytes.empty() && FSpareBytes.back().capacity() >= len) {
                FBytes.push_back(std::move(FSpareBytes.back()));
                FSpareBytes.pop_back();
            } else {
                FBytes.emplace_back().reserve(std::max(ByteChunkSize, len));
            }
        }
        std::string& chunk = FBytes.back();
        // For example, bytes placed at offset 300 of the third chunk give Bits = (2 << 32) | 300.
        cell.Bits = (static_cast<std::uint64_t>(FBytes.size() - 1) << 32) | chunk.size();
        chunk.append(static_cast<const char*>(bytes), len);
    }
    PushCell(cell);
}

// Kept out of line so that the cell look-up, run for every value read, stays small.
[[noreturn]] [[gnu::cold]] static void ThrowNoCell(bool eof, int col) {
    if (eof) throw ESQLiteException("Table is at End of File");
    throw ESQLiteException("Field index out of range: " + std::to_string(col));
}

const TSQLiteTable::TCell& TSQLiteTable::CellAt(int row, int col) const {
    // Row-major index: with 3 columns, row 2000 and column 1 give i = 6001, which is chunk 1, slot
    // 1905.
    const std::size_t i = static_cast<std::size_t>(row) * FNames.size() + static_cast<std::size_t>(col);
    return FCells[i >> CellChunkShift][i & ((std::size_t{1} << CellChunkShift) - 1)];
}

inline const TSQLiteTable::TCell& TSQLiteTable::CurrentCell(int col) const {
    if (Eof() || col < 0 || col >= ColCount()) [[unlikely]]
        ThrowNoCell(Eof(), col);
    return CellAt(FRow, col);
}

std::int64_t TSQLiteTable::CellInteger(const TCell& cell) const {
    std::int64_t v;
    std::memcpy(&v, &cell.Bits, sizeof v);
    return v;
}

double TSQLiteTable::CellFloat(const TCell& cell) const {
    double v;
    std::memcpy(&v, &cell.Bits, sizeof v);
    return v;
}

const char* TSQLiteTable::CellData(const TCell& cell) const {
    // An empty text or blob has no chunk position, so there is no pointer; CellBytes returns an
    // empty string for it instead.
    if (cell.Length == 0) return nullptr;
    return FBytes[static_cast<std::size_t>(cell.Bits >> 32)].data() + (cell.Bits & 0xFFFFFFFFu);
}

std::string TSQLiteTable::CellBytes(const TCell& cell) const {
    if (cell.Length == 0) return {};
    return std::string(CellData(cell), cell.Length);
}

std::string TSQLiteTable::FieldAsString(int col) const {
    const TCell& cell = CurrentCell(col);
    switch (cell.Kind) {
    case TValueKind::Null:
        return {};
    case TValueKind::Integer:
        return std::to_string(CellInteger(cell));
    case TValueKind::Float:
        return FloatToStr(CellFloat(cell));
    case TValueKind::Text: {
        std::string text = CellBytes(cell);
        // Invalid UTF-8 reads as empty, so a replacement character is never compared or written
        // back.
        return IsValidUtf8(text) ? text : std::string();
    }
    case TValueKind::Blob:
        return CellBytes(cell);
    }
    return {};
}

std::string TSQLiteTable::FieldAsPrinted(int col) const {
    const TCell& cell = CurrentCell(col);
    if (cell.Kind == TValueKind::Text) {
        std::string text = CellBytes(cell);
        return IsValidUtf8(text) ? text : ReplaceMalformedUtf8(text);
    }
    if (cell.Kind == TValueKind::Float) {
        // Of the doubles within the range only -2^63 has 15 digits beyond it.
        constexpr double Two63 = 9223372036854775808.0;
        const double d = CellFloat(cell);
        if (d == -Two63) return "-9223372036854775808";
    }
    return FieldAsString(col);
}

bool TSQLiteTable::FieldIsNumber(int col) const {
    const TValueKind kind = CurrentCell(col).Kind;
    return kind == TValueKind::Integer || kind == TValueKind::Float;
}

bool TSQLiteTable::FieldIsNull(int col) const {
    return CurrentCell(col).Kind == TValueKind::Null;
}

std::int64_t TSQLiteTable::FieldAsInteger(int col) const {
    const TCell& cell = CurrentCell(col);
    switch (cell.Kind) {
    case TValueKind::Null:
        return 0;
    case TValueKind::Integer:
        return CellInteger(cell);
    case TValueKind::Float: {
        const double d = CellFloat(cell);
        // The negated test also refuses NaN. The bound 9.2e18 lies below 2^63, so the cast stays
        // defined, though values between 9.2e18 and 2^63 are refused as well. The cast truncates
        // toward zero, so 2.9 gives 2.
        if (!(std::fabs(d) < 9.2e18)) throw ESQLiteException("Integer value out of range");
        return static_cast<std::int64_t>(d);
    }
    default:
        throw ESQLiteException("Not an integer or numeric field");
    }
}

double TSQLiteTable::FieldAsDouble(int col) const {
    const TCell& cell = CurrentCell(col);
    switch (cell.Kind) {
    case TValueKind::Null:
        return 0;
    case TValueKind::Integer:
        return static_cast<double>(CellInteger(cell));
    case TValueKind::Float:
        return CellFloat(cell);
    default:
        throw ESQLiteException("Not an integer or numeric field");
    }
}

std::string TSQLiteTable::FieldAsBlobText(int col) const {
    const TCell& cell = CurrentCell(col);
    if (cell.Kind == TValueKind::Blob) return CellBytes(cell);
    // A NULL is accepted only in a column declared BLOB or without a declared type; a NULL in a
    // TEXT column raises, and so does any text value.
    const TColumnKind kind = FKinds[static_cast<std::size_t>(col)];
    if (cell.Kind == TValueKind::Null && (kind == TColumnKind::Blob || kind == TColumnKind::Undeclared))
        return {};
    throw ESQLiteException("Not a Blob field");
}
