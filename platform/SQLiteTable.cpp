#include "platform/SQLiteTable.h"

#include "platform/NumberText.h"
#include "platform/Utf8.h"

#include <cmath>
#include <cstring>

namespace {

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
    if (FRowCount == 0) throw ESQLiteException("Field " + name + " Not found. Empty dataset");
    const std::string upper = UpperAscii(name);
    for (std::size_t i = 0; i < FUpperNames.size(); ++i)
        if (FUpperNames[i] == upper) return static_cast<int>(i);
    throw ESQLiteException("Field not found in dataset: " + name);
}

const TSQLiteTable::TCell& TSQLiteTable::CurrentCell(int col) const {
    if (Eof()) throw ESQLiteException("Table is at End of File");
    if (col < 0 || col >= ColCount())
        throw ESQLiteException("Field index out of range: " + std::to_string(col));
    return FCells[static_cast<std::size_t>(FRow) * FNames.size() + static_cast<std::size_t>(col)];
}

std::int64_t TSQLiteTable::CellInteger(const TCell& cell) const {
    std::int64_t v;
    std::memcpy(&v, FData.data() + cell.Offset, sizeof v);
    return v;
}

double TSQLiteTable::CellFloat(const TCell& cell) const {
    double v;
    std::memcpy(&v, FData.data() + cell.Offset, sizeof v);
    return v;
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
        std::string text(FData, cell.Offset, cell.Length);
        return IsValidUtf8(text) ? text : std::string();
    }
    case TValueKind::Blob:
        return std::string(FData, cell.Offset, cell.Length);
    }
    return {};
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
    if (cell.Kind == TValueKind::Blob) return std::string(FData, cell.Offset, cell.Length);
    const TColumnKind kind = FKinds[static_cast<std::size_t>(col)];
    if (cell.Kind == TValueKind::Null && (kind == TColumnKind::Blob || kind == TColumnKind::Undeclared))
        return {};
    throw ESQLiteException("Not a Blob field");
}
