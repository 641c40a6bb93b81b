// TXLSBook: one workbook in memory (sheets with cells, fonts, cell formats, the workbook's
// settings) and the operations the jobs use: Write, Read and Clear.
//
// Conventions of the model's C++ API: texts are UTF-8; plain stored settings are public
// fields; settings whose assignment does more than store the value are X() / SetX() pairs.
// Every failure is an EXLSError with an English message; the engine catches nothing.
#pragma once

#include "AreaNames.h"
#include "CellFormats.h"
#include "Charts.h"
#include "ExtraObjects.h"
#include "NameDefs.h"
#include "Palette.h"
#include "Pictures.h"
#include "SheetData.h"
#include "XLSFonts.h"
#include "XLSTypes.h"
#include "XLSUtils.h"
#include "formula/DecodeFormula.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace morvane::xls {

enum TWorkbookOptionFlag : uint16_t {
    woHidden = 0x0001,
    woIconized = 0x0002,
    woHScroll = 0x0008,
    woVScroll = 0x0010,
    woTabs = 0x0020,
};
using TWorkbookOptions = uint16_t; // a set of TWorkbookOptionFlag; the value is WINDOW1's option word

// The workbook window.
struct TWorkbookData {
    uint16_t Left = 100, Top = 100, Width = 10000, Height = 7000, SelectedTab = 0;
    TWorkbookOptions Options = woHScroll | woVScroll | woTabs;
};

enum class TCalcMode : uint8_t { cmManual, cmAutomatic, cmAutoExTables };
enum class TShowObjects : uint8_t { soShowAll, soPlaceholders, soHideAll };

// Calculation and view options.
class TOptionsDialog {
public:
    bool SaveExtLinkVal = false;
    uint16_t CalcCount = 0;
    TCalcMode CalcMode = TCalcMode::cmAutomatic;
    double Delta = 0;
    TShowObjects ShowObjects = TShowObjects::soShowAll;
    bool Iteration = false, PrecisionAsDisplayed = false, R1C1Mode = false, RecalcBeforeSave = false,
         Uncalced = false;
    const std::string& UserName() const { return FUserName; }
    // Keeps the first 255 characters.
    void SetUserName(const std::string& name);

private:
    std::string FUserName;
};

enum TPictureOptionFlag : uint8_t { poInMemory = 1, poDeleteTempFiles = 2 };
using TPictureOptions = uint8_t;

class TXLSBook {
public:
    TXLSBook();
    ~TXLSBook();
    TXLSBook(const TXLSBook&) = delete;
    TXLSBook& operator=(const TXLSBook&) = delete;

    // The job form's workbook component xls_ZezaVev with its stored setup: Excel 97,
    // code page 1200, 8-bit strings, format "Format 0", sheet "Sheet 1", five Arial 10
    // fonts. Its stored sheet was the second sheet the component numbered, so its first
    // Clear names the new sheet "Sheet 3".
    static std::unique_ptr<TXLSBook> CreateJobFormComponent();

    // Writes the model to Filename: through a temporary file in the target's folder that is
    // renamed over the target, so a failed write leaves the old file as it was.
    void Write();
    // The same file image, into memory.
    void WriteToBuffer(std::vector<uint8_t>& out);
    // Replaces the model with the workbook the file Filename holds: BIFF8 or BIFF5 in a
    // compound document, BIFF2 to BIFF4 as a plain record file. A failure raises; the model
    // then holds what was read before it.
    void Read();
    // The same for a file image held in memory.
    void ReadFromBuffer(std::span<const uint8_t> file);
    // Empties the model down to a fresh workbook (one sheet, five fonts, one format).
    void Clear();

    std::string Filename;

    TExcelVersion Version() const { return FVersion; }
    // Also sets the largest record body: 8224 bytes for Excel 97, 2080 below.
    void SetVersion(TExcelVersion version);
    int MaxRecordSize() const { return FMaxRecordSize; }

    TSheets& Sheets() { return FSheets; }
    const TSheets& Sheets() const { return FSheets; }
    TCellFormats& Formats() { return FFormats; }
    const TCellFormats& Formats() const { return FFormats; }
    TXFonts& Fonts() { return FFonts; }
    const TXFonts& Fonts() const { return FFonts; }
    // The first font; raise "No Fonts" when there is none.
    TXFont& Font();
    void SetFont(const TXFont& font);

    TWorkbookData Workbook;
    TOptionsDialog OptionsDialog;

    uint16_t Codepage() const { return FCodepage; }
    // 0 stores 1252.
    void SetCodepage(uint16_t codepage) { FCodepage = codepage == 0 ? 1252 : codepage; }
    std::string UserName;
    bool BookProtected = false;
    bool Backup = false;
    bool RefreshAll = false;
    // True: texts of records outside the shared strings are all written 16-bit.
    bool WriteUnicodeStrings = false;
    char FuncArgSeparator() const { return FFuncArgSeparator; }
    // Character code 0 restores the list separator ",".
    void SetFuncArgSeparator(char separator) { FFuncArgSeparator = separator == 0 ? ',' : separator; }
    std::string StrTRUE = "TRUE";
    std::string StrFALSE = "FALSE";
    bool ShowFormulas = false;
    TPictureOptions PictureOptions = poDeleteTempFiles;
    bool IsMac = false;
    // Keep the other storages and streams of a read compound document (a macro project) in
    // ExtraObjects and write them back beside the workbook stream.
    bool PreserveMacros = false;
    bool ReadOnly = false;
    std::string ComponentVersion() const { return "1.15.25"; }
    void SetComponentVersion(const std::string&) {}

    // Workbook state that a read file sets and Write writes back.
    bool AddDefaultFormats = true; // the writer puts its built-in XFs and styles in front
    bool Date1904 = false;
    bool SaveRecalc = true;
    bool ProtectRevisions = false;
    uint16_t CountryDefault = 1, CountryWinIni = 1;
    TStyles Styles;
    TPalette Palette;

    // Events of Read: progress in percent (0, every 100 records, 100); each row record whose
    // height is not 255 (row, format word, height); the end of a read.
    std::function<void(int percent)> OnProgress;
    std::function<void(int row, int format, int height)> OnReadRow;
    std::function<void()> OnAfterRead;

    // The workbook's pictures (placed on sheets by each sheet's SheetPictures).
    TXLSPictures& Pictures() { return FPictures; }
    const TXLSPictures& Pictures() const { return FPictures; }
    // The chart sheets of a read file, each with its stored records and its tab position.
    // What a read kept beside the workbook stream while PreserveMacros was set.
    TExtraObjects& ExtraObjects() { return FExtraObjects; }
    const TExtraObjects& ExtraObjects() const { return FExtraObjects; }
    TXLSInFileCharts& InFileCharts() { return FInFileCharts; }
    const TXLSInFileCharts& InFileCharts() const { return FInFileCharts; }
    // Counts over all sheets: notes, sheet pictures, charts (API and in-file).
    int NoteCount() const;
    int SheetPictureCount() const;
    int ChartCount() const;

    // Sheet tabs: the worksheets with the chart sheets at the places the file gave them.
    // Tab indexes are what BOUNDSHEET order, external-sheet entries and sheet-local names
    // count; chart sheets at a place beyond the worksheets follow them in their order.
    int TabCount() const { return FSheets.Count() + FInFileCharts.Count(); }
    int TabOfSheet(int sheet) const;
    // The worksheet at a tab, -1 for a chart sheet or a tab outside the workbook.
    int SheetOfTab(int tab) const;
    // The tabs in order: for each, the worksheet index (>= 0) or -1 - the chart-sheet index.
    std::vector<int> TabOrder() const;

    // Defined names as the API sees them, and the name table behind them.
    TAreaNames& AreaNames() { return FAreaNames; }
    const TAreaNames& AreaNames() const { return FAreaNames; }
    TNameDefs& NameDefs() { return FNameDefs; }
    const TNameDefs& NameDefs() const { return FNameDefs; }

    // The version whose layout every formula token sequence of the model has: the version
    // of the file read (BIFF8 after construction and for BIFF8 files); a Clear takes the
    // layout new formulas get (BIFF8 for Excel 97, BIFF5 below it).
    TExcelVersion FormulaVersion() const { return FFormulaVersion; }
    void SetFormulaVersion(TExcelVersion version) { FFormulaVersion = version; }
    // Formula text of tokens of this workbook (relative references from the base cell).
    std::string DecodeFormula(std::span<const uint8_t> tokens, std::span<const uint8_t> extra = {},
                              int baseRow = 0, int baseCol = 0) const;
    // Tokens of a formula text, in the layout of FormulaVersion; raises on any error.
    std::vector<uint8_t> EncodeFormula(const std::string& text, size_t capacity);
    // The same in a given layout (BIFF8 for xvExcel97, else BIFF5).
    std::string DecodeFormulaAs(TExcelVersion layout, std::span<const uint8_t> tokens) const;
    std::vector<uint8_t> EncodeFormulaAs(TExcelVersion layout, const std::string& text, size_t capacity);
    // What decoded formulas show for names, sheets and external references.
    const TNameResolver& NameResolver() const;
    // Brings every formula of the model to the BIFF8 layout before a BIFF8 write: a formula
    // that cannot be carried over keeps only its cached value.
    void ConvertFormulasToBiff8();
    // The same before a BIFF5 write (BIFF5 layout) or a BIFF4 write (BIFF4 layout, which has
    // no names and no references into other sheets: such a formula keeps its value).
    void ConvertFormulasTo(TExcelVersion version);

private:
    class TNameServices;
    TExcelVersion FVersion = TExcelVersion::xvExcel97;
    int FMaxRecordSize = 8224;
    uint16_t FCodepage = 1200;
    char FFuncArgSeparator = ',';
    TXFonts FFonts;
    TCellFormats FFormats;
    // Before the sheets: their sheet pictures refer to the pictures and go first.
    TXLSPictures FPictures;
    TXLSInFileCharts FInFileCharts;
    TExtraObjects FExtraObjects;
    TSheets FSheets;
    TNameDefs FNameDefs;
    TAreaNames FAreaNames;
    TExcelVersion FFormulaVersion = TExcelVersion::xvExcel97;
    std::unique_ptr<TNameServices> FNameServices;
};

} // namespace morvane::xls
