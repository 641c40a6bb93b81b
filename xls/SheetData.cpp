// Sheets, their cells and row records, and the sheet list.
#include "SheetData.h"

#include "LittleEndian.h"
#include "XLSBook.h"
#include "XLSText.h"
#include "XLSUtils.h"
#include "platform/NumberText.h"

#include <cstring>

namespace morvane::xls {

namespace {

// The upper bounds are exclusive: column MaxCols or row MaxRows is already outside.
bool InSheet(int col, int row) {
    return col >= 0 && col < MaxCols && row >= 0 && row < MaxRows;
}

// The numbers shown are the zero-based column and row as the caller passed them.
[[noreturn, gnu::noinline, gnu::cold]] void RaiseOutsideSheet(int col, int row) {
    throw EXLSError("Cell outside the sheet (column " + std::to_string(col) + ", row " + std::to_string(row) +
                    ")");
}

// Called for every cell written: the message is built out of line.
inline void CheckCell(int col, int row) {
    if (!InSheet(col, row)) [[unlikely]]
        RaiseOutsideSheet(col, row);
}

// The cached result of an array formula as its record holds it: a double, or a marked kind.
std::string ArrayResultText(const TFormulaData& f, const TXLSBook& book) {
    // When bytes 6 and 7 are both 0xFF, the field is not a number: byte 0 gives the kind (0 text
    // kept in f.Text, 1 boolean in byte 2, 2 error code in byte 2), and any other kind reads as
    // empty text. Otherwise memcpy takes all 8 bytes as a double in the machine's byte order.
    const auto& r = f.ArrayResult;
    if (r[6] == 0xFF && r[7] == 0xFF) {
        if (r[0] == 0) return f.Text;
        if (r[0] == 1) return r[2] ? book.StrTRUE : book.StrFALSE;
        if (r[0] == 2) return ErrorCodeText(r[2]);
        return {};
    }
    double value;
    std::memcpy(&value, r.data(), 8);
    return FloatToStr(value);
}

} // namespace

// FUpperName is built from FName, which has already been initialised because FName is declared
// first. The constructor does not count the name in the owner's index; TSheets::Add does that.
TSheet::TSheet(TSheets& owner, std::string name)
    : Validations(*this), SheetPictures(owner.Book().Pictures()), Charts(owner.Book()), FOwner(owner),
      FName(std::move(name)), FUpperName(UpperCaseText(FName)) {
    // Print titles live in the workbook's name table as the sheet's built-in name.
    PrintSettings.OnTitlesChanged = [this] {
        // Index() is looked up each time the titles change, and TabOfSheet turns it into a tab
        // position that counts chart tabs as well.
        FOwner.Book().NameDefs().SetPrintTitles(FOwner.Book().TabOfSheet(Index()), PrintSettings.TitleCol1(),
                                                PrintSettings.TitleCol2(), PrintSettings.TitleRow1(),
                                                PrintSettings.TitleRow2());
    };
}

// The sheet is found by address with a linear walk; -1 when the owner's list no longer holds it.
int TSheet::Index() const {
    for (int i = 0; i < FOwner.Count(); ++i)
        if (&FOwner.Items(i) == this) return i;
    return -1;
}

void TSheet::SetName(const std::string& name) {
    std::string plain = name;
    bool wide = false;
    // The mark byte is removed from the name: "\1Data" gives the name "Data" with FWideName true,
    // and "\0Data" gives "Data" with it false.
    if (!plain.empty() && (plain[0] == '\0' || plain[0] == '\1')) {
        wide = plain[0] == '\1';
        plain.erase(0, 1);
    }
    std::string upper = UpperCaseText(plain);
    // Another sheet of that name: the name index counts this sheet too when it is its own.
    if (FOwner.NameCount(upper) > (upper == FUpperName ? 1 : 0))
        throw EXLSError("Sheet name \"" + upper + "\" allready exists");
    // The old name leaves the index before the new one is counted, so a rename to the same
    // upper-cased name nets zero.
    FOwner.IndexName(FUpperName, -1);
    FOwner.IndexName(upper, +1);
    FName = std::move(plain);
    FUpperName = std::move(upper);
    FWideName = wide;
}

std::string TSheet::MarkedName(bool wideSwitch) const {
    // The 16-bit form is used when the caller asks for it or when the name was set with mark 1.
    return MakeMarkedString(FName, wideSwitch || FWideName);
}

namespace {
TCell MakeCell(TCellType type, int formatIndex) {
    TCell cell;
    cell.Type = type;
    cell.FormatIndex = formatIndex;
    return cell;
}

TFormulaData WithTokens(std::vector<uint8_t> tokens, std::vector<uint8_t> extra = {}) {
    TFormulaData data;
    data.Tokens = std::move(tokens);
    data.Extra = std::move(extra);
    return data;
}
} // namespace

// Every constant-cell writer ends here, so the bounds check covers them all.
void TSheet::Put(int col, int row, TCell cell) {
    CheckCell(col, row);
    FCells.Put(CellKey(col, row), cell);
}

void TSheet::WriteString(int col, int row, const std::string& text, int formatIndex) {
    // The check runs before the shared-string table is touched, so a cell outside the sheet adds
    // no string. The same holds for the Ansi and wide writers.
    CheckCell(col, row);
    WriteStringIndex(col, row, FOwner.SST().AddUtf8(text), formatIndex);
}

void TSheet::WriteNumber(int col, int row, double value, int formatIndex) {
    TCell cell = MakeCell(TCellType::Float, formatIndex);
    cell.Number = value;
    Put(col, row, cell);
}

void TSheet::WriteBlank(int col, int row, int formatIndex) {
    Put(col, row, MakeCell(TCellType::Blank, formatIndex));
}

void TSheet::WriteBoolean(int col, int row, uint8_t value, int formatIndex) {
    TCell cell = MakeCell(TCellType::Boolean, formatIndex);
    cell.Value = value;
    Put(col, row, cell);
}

void TSheet::WriteError(int col, int row, int errorNumber, int formatIndex) {
    TCell cell = MakeCell(TCellType::Error, formatIndex);
    // Only the low 8 bits of errorNumber are kept.
    cell.Value = static_cast<uint8_t>(errorNumber);
    Put(col, row, cell);
}

void TSheet::WriteAnsiString(int col, int row, std::string_view latin1, int formatIndex) {
    CheckCell(col, row);
    WriteStringIndex(col, row, FOwner.SST().AddAnsi(latin1), formatIndex);
}

void TSheet::WriteWideString(int col, int row, std::u16string_view text, int formatIndex) {
    CheckCell(col, row);
    WriteStringIndex(col, row, FOwner.SST().AddWide(text), formatIndex);
}

void TSheet::WriteStringIndex(int col, int row, uint32_t index, int formatIndex) {
    TCell cell = MakeCell(TCellType::String, formatIndex);
    cell.StringIndex = index;
    Put(col, row, cell);
}

void TSheet::PutFormula(int col, int row, TCellType type, int formatIndex, TFormulaData data) {
    // Checking first keeps a formula outside the sheet from being added to the formula store.
    CheckCell(col, row);
    TCell cell = MakeCell(type, formatIndex);
    cell.FormulaIndex = FCells.AddFormula(std::move(data));
    FCells.Put(CellKey(col, row), cell);
}

void TSheet::WriteNumberFormula(int col, int row, int formatIndex, std::vector<uint8_t> tokens, double value,
                                std::vector<uint8_t> extra) {
    TFormulaData data = WithTokens(std::move(tokens), std::move(extra));
    data.Number = value;
    PutFormula(col, row, TCellType::NumberFormula, formatIndex, std::move(data));
}

void TSheet::WriteStringFormula(int col, int row, int formatIndex, std::vector<uint8_t> tokens,
                                const std::string& value, std::vector<uint8_t> extra) {
    TFormulaData data = WithTokens(std::move(tokens), std::move(extra));
    data.Text = value;
    PutFormula(col, row, TCellType::StringFormula, formatIndex, std::move(data));
}

void TSheet::WriteBooleanFormula(int col, int row, int formatIndex, std::vector<uint8_t> tokens,
                                 uint8_t value, std::vector<uint8_t> extra) {
    TFormulaData data = WithTokens(std::move(tokens), std::move(extra));
    data.Value = value;
    PutFormula(col, row, TCellType::BooleanFormula, formatIndex, std::move(data));
}

void TSheet::WriteErrorFormula(int col, int row, int formatIndex, std::vector<uint8_t> tokens,
                               uint8_t errorCode, std::vector<uint8_t> extra) {
    TFormulaData data = WithTokens(std::move(tokens), std::move(extra));
    // The record's error code is stored as an error number, the form ErrorNumberText expects when
    // the cell is read.
    data.Value = static_cast<uint8_t>(ErrorCodeToNumber(errorCode));
    PutFormula(col, row, TCellType::ErrorFormula, formatIndex, std::move(data));
}

void TSheet::WriteArrayFormula(int col, int row, int formatIndex, std::vector<uint8_t> tokens,
                               std::vector<uint8_t> arrayRecord, const std::array<uint8_t, 8>& result,
                               std::string text) {
    // Array formulas carry no extra data; their ARRAY record is kept whole in ArrayRecord.
    TFormulaData data = WithTokens(std::move(tokens));
    data.ArrayResult = result;
    data.Text = std::move(text);
    data.ArrayRecord = std::move(arrayRecord);
    PutFormula(col, row, TCellType::ArrayFormula, formatIndex, std::move(data));
}

void TSheet::ReplaceFormulaByValue(int col, int row) {
    const TCell* found = GetCell(col, row);
    // Empty cells and constant cells are left as they are.
    if (!found || !IsFormulaCell(found->Type)) return;
    // Cell and formula data are copied first, because the writes below store into the same cell
    // storage that found points into.
    const TCell cell = *found;
    const TFormulaData data = FCells.Formula(cell.FormulaIndex);
    switch (cell.Type) {
    case TCellType::NumberFormula:
        WriteNumber(col, row, data.Number, cell.FormatIndex);
        break;
    case TCellType::StringFormula:
        WriteString(col, row, data.Text, cell.FormatIndex);
        break;
    case TCellType::BooleanFormula:
        WriteBoolean(col, row, data.Value, cell.FormatIndex);
        break;
    case TCellType::ErrorFormula:
        // A stored error of 0 is written as error number 7.
        WriteError(col, row, data.Value == 0 ? 7 : data.Value, cell.FormatIndex);
        break;
    default: {
        // An array formula: the result field as its record holds it.
        const auto& r = data.ArrayResult;
        // This uses the same 0xFF marker test as ArrayResultText. An error code with no positive
        // error number, or an unknown kind, becomes a blank cell that keeps the format.
        if (r[6] != 0xFF || r[7] != 0xFF) {
            double value;
            std::memcpy(&value, r.data(), 8);
            WriteNumber(col, row, value, cell.FormatIndex);
        } else if (r[0] == 0) {
            WriteString(col, row, data.Text, cell.FormatIndex);
        } else if (r[0] == 1) {
            WriteBoolean(col, row, r[2], cell.FormatIndex);
        } else if (r[0] == 2 && ErrorCodeToNumber(r[2]) > 0) {
            WriteError(col, row, ErrorCodeToNumber(r[2]), cell.FormatIndex);
        } else {
            WriteBlank(col, row, cell.FormatIndex);
        }
        break;
    }
    }
}

void TSheet::ReplaceFormulaTokens(int col, int row, std::vector<uint8_t> tokens) {
    const TCell* cell = GetCell(col, row);
    // The call raises rather than ignoring the request, unlike ReplaceFormulaByValue; the cell's
    // Extra data is kept.
    if (!cell || !IsFormulaCell(cell->Type)) throw EXLSError("No formula in that cell");
    FCells.MutableFormula(cell->FormulaIndex).Tokens = std::move(tokens);
}

const TCell* TSheet::GetCell(int col, int row) const {
    // Positions outside the sheet give null here instead of raising, which is why reads outside
    // the sheet give empty text or 0.
    if (!InSheet(col, row)) return nullptr;
    return FCells.Find(CellKey(col, row));
}

std::string TSheet::FormulaText(const TCell& cell, int col, int row) const {
    const TFormulaData& f = FCells.Formula(cell.FormulaIndex);
    // The formula is decoded against this cell's row and column, so relative references come out
    // as positions.
    return FOwner.Book().DecodeFormula(f.Tokens, f.Extra, row, col);
}

std::string TSheet::ReadString(int col, int row) const {
    const TCell* cell = GetCell(col, row);
    if (!cell) return {};
    const TXLSBook& book = FOwner.Book();
    switch (cell->Type) {
    case TCellType::Float:
        return FloatToStr(cell->Number);
    case TCellType::String:
        return FOwner.SST().GetAnsi(cell->StringIndex);
    case TCellType::Boolean:
        return cell->Value ? book.StrTRUE : book.StrFALSE;
    case TCellType::Error:
        return ErrorNumberText(cell->Value);
    case TCellType::NumberFormula:
    case TCellType::StringFormula:
    case TCellType::BooleanFormula:
    case TCellType::ErrorFormula: {
        // ShowFormulas switches these four kinds to their formula text; array formulas always give
        // their cached result.
        if (book.ShowFormulas) return FormulaText(*cell, col, row);
        const TFormulaData& f = FCells.Formula(cell->FormulaIndex);
        if (cell->Type == TCellType::NumberFormula) return FloatToStr(f.Number);
        if (cell->Type == TCellType::StringFormula) return f.Text;
        if (cell->Type == TCellType::BooleanFormula) return f.Value ? book.StrTRUE : book.StrFALSE;
        return ErrorNumberText(f.Value);
    }
    case TCellType::ArrayFormula:
        return ArrayResultText(FCells.Formula(cell->FormulaIndex), book);
    default:
        return {};
    }
}

double TSheet::ReadFloat(int col, int row) const {
    const TCell* cell = GetCell(col, row);
    // Only numbers and number formulas give a value; every other kind, array formulas included,
    // gives 0.
    if (!cell) return 0;
    if (cell->Type == TCellType::Float) return cell->Number;
    if (cell->Type == TCellType::NumberFormula) return FCells.Formula(cell->FormulaIndex).Number;
    return 0;
}

void TSheet::SetRowHeight(int row, int height) {
    if (row < 0 || row >= MaxRows) throw EXLSError("Row " + std::to_string(row) + " outside the sheet");
    if (FRowInfoIndex.empty()) {
        // Made on the first lookup, so that sheets read with row records but never given a
        // height cost nothing for it.
        FRowInfoIndex.assign(MaxRows, -1);
        // The walk runs backwards so that the lowest index wins: records 2 and 5 for row 7 leave
        // FRowInfoIndex[7] at 2, the first record of the row.
        for (size_t i = FRowInfos.size(); i-- > 0;)
            FRowInfoIndex[FRowInfos[i].Row] = static_cast<int32_t>(i);
    }
    const int32_t index = FRowInfoIndex[row];
    // An existing record keeps its column span; height, options and format are overwritten. A new
    // record gets columns 255 to 255.
    if (index >= 0) {
        TRowInfo& info = FRowInfos[index];
        info.Height = static_cast<uint16_t>(height);
        info.Options = 0x40;
        info.FormatIndex = 15;
        return;
    }
    AddRowInfo(static_cast<uint16_t>(row), 255, 255, static_cast<uint16_t>(height), 0x40, 15);
}

void TSheet::AddRowInfo(uint16_t row, uint16_t col1, uint16_t col2, uint16_t height, uint16_t options,
                        uint16_t formatIndex) {
    // The index is updated only once it has been built, and only for a row with no record yet, so
    // it keeps pointing at the first one.
    if (!FRowInfoIndex.empty() && FRowInfoIndex[row] < 0)
        FRowInfoIndex[row] = static_cast<int32_t>(FRowInfos.size());
    FRowInfos.push_back({row, col1, col2, height, options, formatIndex});
}

const TRowInfo& TSheet::RowInfo(int index) const {
    if (index < 0 || index >= RowInfoCount()) RaiseListIndexError(index);
    return FRowInfos[index];
}

std::array<uint8_t, 16> TSheet::GetRowInfo(int index) const {
    const TRowInfo& r = RowInfo(index);
    // Words 4 and 5 are written as zero; Put16 stores each of the 8 words at byte offsets 0, 2,
    // ... 14.
    const uint16_t words[8] = {r.Row, r.Col1, r.Col2, r.Height, 0, 0, r.Options, r.FormatIndex};
    std::array<uint8_t, 16> body{};
    for (int i = 0; i < 8; ++i)
        Put16(&body[2 * i], words[i]);
    return body;
}

void TSheet::CalcDimensions() {
    const TCellRange range = FCells.CalcDimensions();
    FirstCol = range.FirstCol;
    LastCol = range.LastCol;
    FirstRow = range.FirstRow;
    LastRow = range.LastRow;
}

void TSheet::ResetContent() {
    // Only content is reset: the name, options, zoom and default sizes stay. FRowInfoIndex is
    // emptied so that the next SetRowHeight rebuilds it.
    FirstCol = 0xFFFF, LastCol = 0, FirstRow = 0xFFFF, LastRow = 0;
    FHyperlinks.clear();
    Validations.Clear();
    Notes.Clear();
    SheetPictures.Clear();
    Charts.Clear();
    InFileCharts.Clear();
    MergedCells.Clear();
    ColumnFormats.Clear();
    PrintSettings.Reset();
    FRowInfos.clear();
    FRowInfoIndex.clear();
    FPane = TPane{};
    FCells.Clear();
}

TSheet& TSheets::Items(int index) {
    // An index outside 0..Count()-1 raises the list index error instead of reaching into the
    // vector.
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return *FItems[index];
}

const TSheet& TSheets::Items(int index) const {
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return *FItems[index];
}

TSheet& TSheets::Add() {
    // The first Add after construction takes number 0 and so names the sheet "Sheet 1".
    const int number = FSequence++;
    FItems.push_back(std::make_unique<TSheet>(*this, "Sheet " + std::to_string(number + 1)));
    IndexName(FItems.back()->FUpperName, +1);
    return *FItems.back();
}

void TSheets::Clear() {
    FSST.Clear();
    // Each sheet's content is reset before the sheets are destroyed. FSequence is not reset: after
    // two sheets, the new one is "Sheet 3".
    for (auto& sheet : FItems)
        sheet->ResetContent();
    FItems.clear();
    FNameCounts.clear();
    Add();
}

void TSheets::ClearForRead() {
    // Clear has already added a sheet and used up a number, so that sheet is dropped and numbering
    // restarts; the sheet added next is "Sheet 1".
    Clear();
    FItems.clear();
    FNameCounts.clear();
    FSequence = 0;
    Add();
}

void TSheets::RemoveAll() {
    // The shared strings and FSequence are left as they were.
    FItems.clear();
    FNameCounts.clear();
}

int TSheets::NameCount(const std::string& upper) const {
    const auto found = FNameCounts.find(upper);
    return found == FNameCounts.end() ? 0 : found->second;
}

void TSheets::IndexName(const std::string& upper, int change) {
    // operator[] creates a missing entry at 0 before the change is added, and a count at or below
    // zero is erased. For example, removing "SHEET 1" with count 1 erases its entry, so the map
    // holds only names in use.
    if ((FNameCounts[upper] += change) <= 0) FNameCounts.erase(upper);
}

// The name is found by a walk because FNameCounts holds counts, not positions; the first match
// wins.
int TSheets::FindSheet(const std::string& name) const {
    const std::string upper = UpperCaseText(name);
    for (int i = 0; i < Count(); ++i)
        if (UpperCaseText(FItems[i]->Name()) == upper) return i;
    return -1;
}

} // namespace morvane::xls
