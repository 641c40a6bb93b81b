// Sheets and their content: the cell store, row records, merged ranges, column formats,
// page setup, pane, hyperlinks, notes, pictures and charts; and TSheets, the workbook's ordered list of
// sheets with the shared-string table they all use.
//
// Cells are addressed by zero-based column (0..255) and row (0..65535). Writing outside the
// sheet raises; reading outside it gives the empty text or 0. Texts are UTF-8.
#pragma once

#include "CellStorage.h"
#include "Charts.h"
#include "ColumnFormats.h"
#include "DataValidations.h"
#include "ItemList.h"
#include "Notes.h"
#include "Pictures.h"
#include "PrintSettings.h"
#include "SST.h"
#include "XLSTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace morvane::xls {

class TXLSBook;
class TSheets;

enum TSheetOptionFlag : uint16_t {
    soGridlines = 0x01,
    soRowColHeadings = 0x02,
    soProtected = 0x04,
    soR1C1Mode = 0x08,
    soIteration = 0x10,
    soShowFormulas = 0x20,
    soFrozenPanes = 0x40,
    soShowZeros = 0x80,
};
using TSheetOptions = uint16_t;

enum TWorkspaceOptionFlag : uint16_t {
    woShowAutoBreaks = 0x01,
    woApplyStyles = 0x02,
    woRowSumsBelow = 0x04,
    woColSumsRight = 0x08,
    woFitToPage = 0x10,
    woOutlineSymbols = 0x20,
};
using TWorkspaceOptions = uint16_t;

// A merged range, inclusive bounds; no check on overlap or order is made when adding.
struct TMergedCell {
    int Col1 = 0, Row1 = 0, Col2 = 0, Row2 = 0;
    bool Valid() const { return Col2 >= Col1 && Row2 >= Row1; }
    void Assign(const TMergedCell& other) { *this = other; }
};

class TMergedCells : public TItemList<TMergedCell> {
public:
    TMergedCell& Add() { return Emplace(); }
};

// A row record: Col2 is the last column plus one; Options are the ROW record's option bits.
struct TRowInfo {
    uint16_t Row = 0, Col1 = 0, Col2 = 0, Height = 0, Options = 0, FormatIndex = 0;
};

// A hyperlink of a read file: "description<TAB>address" at one cell.
struct THyperlink {
    uint32_t Key = 0;
    std::string Text;
};

class TSheet {
public:
    explicit TSheet(TSheets& owner, std::string name);
    TSheet(const TSheet&) = delete;
    TSheet& operator=(const TSheet&) = delete;

    // The name without its mark. Assigning refuses a name another sheet has (compared
    // upper-cased). A leading byte 0 or 1 is taken as the mark of an 8-bit or 16-bit name.
    std::string Name() const { return FName; }
    void SetName(const std::string& name);
    // The name as a BIFF8 record carries it: mark byte and characters.
    std::string MarkedName(bool wideSwitch) const;

    uint16_t DefaultColWidth = 8;
    uint16_t DefaultRowHeight = 0;
    TPrintSettings PrintSettings;
    TMergedCells MergedCells;
    TSheetOptions Options = soGridlines | soRowColHeadings | soShowZeros;
    TWorkspaceOptions WorkspaceOptions =
        woShowAutoBreaks | woRowSumsBelow | woColSumsRight | woOutlineSymbols;
    uint16_t CalcCount = 100;
    double Delta = 0.001;
    uint16_t Zoom = 100;
    uint16_t ZoomPreview = 100;
    bool RecalcFormulas = true;
    TColumnFormats ColumnFormats;
    uint16_t FixedRows = 0;
    uint8_t FixedCols = 0;
    const TPane& Pane() const { return FPane; }
    TPane& MutablePane() { return FPane; } // for the writer and the reader

    // Used range, 16-bit; a new sheet holds 65535, 0, 65535, 0 until CalcDimensions.
    uint16_t FirstCol = 0xFFFF, LastCol = 0, FirstRow = 0xFFFF, LastRow = 0;
    uint16_t GridSet = 1;
    std::array<uint16_t, 4> Guts{};

    // Cells.
    void WriteString(int col, int row, const std::string& text, int formatIndex);
    void WriteNumber(int col, int row, double value, int formatIndex);
    void WriteBlank(int col, int row, int formatIndex);
    void WriteBoolean(int col, int row, uint8_t value, int formatIndex);
    void WriteError(int col, int row, int errorNumber, int formatIndex);
    void WriteAnsiString(int col, int row, std::string_view latin1, int formatIndex);
    void WriteWideString(int col, int row, std::u16string_view text, int formatIndex);
    void WriteStringIndex(int col, int row, uint32_t index, int formatIndex);
    // Formula cells: tokens in the workbook's FormulaVersion layout, extra the data after
    // them (array constants).
    void WriteNumberFormula(int col, int row, int formatIndex, std::vector<uint8_t> tokens, double value,
                            std::vector<uint8_t> extra = {});
    void WriteStringFormula(int col, int row, int formatIndex, std::vector<uint8_t> tokens,
                            const std::string& value, std::vector<uint8_t> extra = {});
    void WriteBooleanFormula(int col, int row, int formatIndex, std::vector<uint8_t> tokens, uint8_t value,
                             std::vector<uint8_t> extra = {});
    void WriteErrorFormula(int col, int row, int formatIndex, std::vector<uint8_t> tokens, uint8_t errorCode,
                           std::vector<uint8_t> extra = {});
    // A formula cell becomes a constant cell of its cached value, with its format (a formula
    // the file being written cannot carry keeps its value so).
    void ReplaceFormulaByValue(int col, int row);
    void WriteArrayFormula(int col, int row, int formatIndex, std::vector<uint8_t> tokens,
                           std::vector<uint8_t> arrayRecord, const std::array<uint8_t, 8>& result,
                           std::string text = {});
    // New tokens for the formula of a formula cell (its extra data goes with the old ones).
    void ReplaceFormulaTokens(int col, int row, std::vector<uint8_t> tokens);

    std::string ReadString(int col, int row) const;
    // The same text as ReadString (the API is UTF-8 throughout).
    std::string ReadWideString(int col, int row) const { return ReadString(col, row); }
    double ReadFloat(int col, int row) const;
    const TCell* GetCell(int col, int row) const;
    const TCellStorage& Cells() const { return FCells; }
    TCellStorage& MutableCells() { return FCells; }

    // Data-validation rules of the sheet.
    TDataValidations Validations;

    // Objects over the sheet: cell notes, placed pictures, charts made through the API and
    // charts read from a file (kept as their stored records).
    TNotes Notes;
    TSheetPictures SheetPictures;
    TXLSCharts Charts;
    TXLSInFileCharts InFileCharts;

    // Row records, in order of creation.
    void SetRowHeight(int row, int height);
    void AddRowInfo(uint16_t row, uint16_t col1, uint16_t col2, uint16_t height, uint16_t options,
                    uint16_t formatIndex);
    int RowInfoCount() const { return static_cast<int>(FRowInfos.size()); }
    const TRowInfo& RowInfo(int index) const;
    // The ROW record body of a row record (16 bytes).
    std::array<uint8_t, 16> GetRowInfo(int index) const;

    std::vector<THyperlink>& Hyperlinks() { return FHyperlinks; }
    const std::vector<THyperlink>& Hyperlinks() const { return FHyperlinks; }

    void CalcDimensions();
    void ClearCells() { FCells.Clear(); }
    // Content back to a new sheet's (used by the workbook's Clear).
    void ResetContent();

    TSheets& Owner() const { return FOwner; }
    // The sheet's position in the workbook.
    int Index() const;

private:
    void Put(int col, int row, TCell cell);
    void PutFormula(int col, int row, TCellType type, int formatIndex, TFormulaData data);
    std::string FormulaText(const TCell& cell, int col, int row) const;

    friend class TSheets;
    TSheets& FOwner;
    std::string FName;
    std::string FUpperName; // FName upper-cased, as names are compared
    bool FWideName = false;
    TPane FPane;
    TCellStorage FCells;
    std::vector<TRowInfo> FRowInfos;
    std::vector<int32_t> FRowInfoIndex; // first row record of each row, -1 = none; made on demand
    std::vector<THyperlink> FHyperlinks;
};

class TSheets {
public:
    explicit TSheets(TXLSBook& book) : FBook(book) {}
    TSheets(const TSheets&) = delete;
    TSheets& operator=(const TSheets&) = delete;

    TSheet& Items(int index);
    const TSheet& Items(int index) const;
    TSheet& operator[](int index) { return Items(index); }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Appends a sheet named "Sheet " + (its sequence number + 1).
    TSheet& Add();
    // Empties the shared strings, removes every sheet and adds one new sheet.
    void Clear();
    // Removes every sheet without adding one (the stored setup of a component is loaded so).
    void RemoveAll();
    // Clear, with the sequence of sheet numbers started again: a read names the sheets the
    // file leaves unnamed the same way whatever the model held before.
    void ClearForRead();

    TSST2& SST() { return FSST; }
    const TSST2& SST() const { return FSST; }
    TXLSBook& Book() const { return FBook; }
    // Finds the sheet whose name equals name compared upper-cased; -1 when none.
    int FindSheet(const std::string& name) const;

private:
    friend class TSheet;
    // How many sheets hold each upper-cased name, so a name is checked without a walk.
    int NameCount(const std::string& upper) const;
    void IndexName(const std::string& upper, int change);

    TXLSBook& FBook;
    std::vector<std::unique_ptr<TSheet>> FItems;
    std::unordered_map<std::string, int> FNameCounts;
    TSST2 FSST;
    int FSequence = 0; // numbers handed to new sheets; Clear goes on counting
};

} // namespace morvane::xls
