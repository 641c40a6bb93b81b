// The BIFF8 record order of the workbook stream; the records themselves are in biff/.
#include "XLSWriter.h"

#include "LittleEndian.h"
#include "XLSBook.h"
#include "biff/CellRecords.h"
#include "biff/GlobalsRecords.h"
#include "biff/NameRecords.h"
#include "biff/RecordIds.h"
#include "biff/SheetRecords.h"
#include "biff/ValidationRecords.h"

namespace morvane::xls {

using namespace biff;

void TXLSWriter::WriteBiff8(TXLSStream& stream) {
    FWide = FBook.WriteUnicodeStrings;
    stream.CreateWrite(TExcelVersion::xvExcel97);
    // Formulas of a workbook read from an older version get the BIFF8 layout first.
    FBook.ConvertFormulasToBiff8();
    for (int i = 0; i < FBook.Sheets().Count(); ++i)
        CheckFormulaReferences(FBook.Sheets().Items(i));
    WriteGlobals(stream);
    for (int i = 0; i < FBook.Sheets().Count(); ++i)
        WriteSheet(stream, i);
}

void TXLSWriter::WriteGlobals(TXLSStream& s) {
    const TXLSBook& b = FBook;
    const TSheets& sheets = b.Sheets();

    WriteBof(s, BofGlobals, b.IsMac);
    WriteWriteAccess(s, b.UserName, FWide);
    WriteFileSharing(s, b.ReadOnly);
    s.WriteWordRecord(rCODEPAGE, b.Codepage());
    s.WriteWordRecord(rDSF, 0);
    WriteTabId(s, sheets.Count());
    // OBPROJ, CODENAME and FNGROUPCOUNT follow here once kept macro storages can be read.
    s.WriteWordRecord(rWINDOWPROTECT, b.BookProtected ? 1 : 0);
    for (int i = 0; i < sheets.Count(); ++i) {
        if (sheets.Items(i).Options & soProtected) {
            s.WriteWordRecord(rPROTECT, 1);
            break;
        }
    }
    s.WriteWordRecord(rPASSWORD, 0);
    s.WriteWordRecord(rPROT4REV, b.ProtectRevisions ? 1 : 0);
    s.WriteWordRecord(rPROT4REVPASS, 0);
    WriteWindow1(s, {b.Workbook.Left, b.Workbook.Top, b.Workbook.Width, b.Workbook.Height, b.Workbook.Options,
                     b.Workbook.SelectedTab});
    s.WriteWordRecord(rBACKUP, b.Backup ? 1 : 0);
    s.WriteWordRecord(rHIDEOBJ, static_cast<uint16_t>(b.OptionsDialog.ShowObjects));
    s.WriteWordRecord(rDATEMODE, b.Date1904 ? 1 : 0);
    s.WriteWordRecord(rPRECISION, b.OptionsDialog.PrecisionAsDisplayed ? 0 : 1);
    s.WriteWordRecord(rREFRESHALL, b.RefreshAll ? 1 : 0);
    s.WriteWordRecord(rBOOKBOOL, b.OptionsDialog.SaveExtLinkVal ? 1 : 0);

    // Font 4 is never written: the file numbers fonts 0, 1, 2, 3, 5, ...
    for (int i = 0; i < b.Fonts().Count(); ++i)
        if (i != 4) WriteFont(s, b.Fonts().Items(i), FWide);

    const auto& numberFormats = b.Formats().NumberFormats();
    const auto& builtIn = BuiltInNumberFormats();
    for (size_t i = 0; i < numberFormats.size(); ++i) {
        const TNumberFormatEntry& entry = numberFormats[i];
        if (entry.Text.empty()) continue;
        if (i < builtIn.size() && entry.Text == builtIn[i]) continue;
        WriteFormat(s, static_cast<int>(i), entry);
    }

    if (b.AddDefaultFormats) WriteBuiltInXFs(s);
    for (int i = 0; i < b.Formats().Count(); ++i)
        WriteXF(s, b.Formats().Items(i).ToBiff8());

    if (b.AddDefaultFormats) {
        WriteBuiltInStyles(s);
    } else {
        for (int i = 0; i < b.Styles.Count(); ++i)
            WriteStyle(s, b.Styles.Items(i));
    }
    if (b.Palette != DefaultPalette()) WritePalette(s, b.Palette);
    s.WriteWordRecord(rUSESELFS, 0);

    FBoundSheetOffsets.clear();
    for (int i = 0; i < sheets.Count(); ++i)
        FBoundSheetOffsets.push_back(WriteBoundSheet(s, 0x00, sheets.Items(i).MarkedName(FWide)));

    if (b.AddDefaultFormats)
        WriteCountry(s, 1, 1);
    else
        WriteCountry(s, b.CountryDefault, b.CountryWinIni);
    WriteRecalcId(s);
    WriteNameTable(s, FBook, FWide);
    // MSODRAWINGGROUP goes here once the model holds notes, pictures or charts.
    sheets.SST().Write(s);
    WriteEof(s);
}

void TXLSWriter::WriteSheet(TXLSStream& s, int index) {
    TSheet& sheet = FBook.Sheets().Items(index);
    const TPrintSettings& print = sheet.PrintSettings;
    sheet.CalcDimensions();

    s.PatchDWord(FBoundSheetOffsets[index], static_cast<uint32_t>(s.Position()));
    WriteBof(s, BofWorksheet, FBook.IsMac);
    uint16_t calcMode = 1;
    if (FBook.OptionsDialog.CalcMode == TCalcMode::cmManual) calcMode = 0;
    if (FBook.OptionsDialog.CalcMode == TCalcMode::cmAutoExTables) calcMode = 0xFFFF;
    s.WriteWordRecord(rCALCMODE, calcMode);
    s.WriteWordRecord(rCALCCOUNT, sheet.CalcCount);
    s.WriteWordRecord(rREFMODE, (sheet.Options & soR1C1Mode) ? 0 : 1);
    s.WriteWordRecord(rITERATION, (sheet.Options & soIteration) ? 1 : 0);
    WriteDelta(s, sheet.Delta);
    s.WriteWordRecord(rSAVERECALC, FBook.SaveRecalc ? 1 : 0);
    s.WriteWordRecord(rPRINTHEADERS, (print.Options & psoRowColHeading) ? 1 : 0);
    s.WriteWordRecord(rPRINTGRIDLINES, (print.Options & psoGridlines) ? 1 : 0);
    s.WriteWordRecord(rGRIDSET, sheet.GridSet);
    WriteGuts(s, sheet.Guts);
    WriteDefaultRowHeight(s, sheet.DefaultRowHeight);
    WriteWsBool(s, sheet.WorkspaceOptions);
    if (print.HorizPagebreaks.Count() > 0) WritePagebreaks(s, print.HorizPagebreaks);
    if (print.VertPagebreaks.Count() > 0) WritePagebreaks(s, print.VertPagebreaks);
    WriteHeaderFooter(s, rHEADER, print.Header(), FWide);
    WriteHeaderFooter(s, rFOOTER, print.Footer(), FWide);
    s.WriteWordRecord(rHCENTER, (print.Options & psoHorizCenter) ? 1 : 0);
    s.WriteWordRecord(rVCENTER, (print.Options & psoVertCenter) ? 1 : 0);
    if (print.MarginLeft >= 0) WriteMargin(s, rLEFTMARGIN, print.MarginLeft);
    if (print.MarginRight >= 0) WriteMargin(s, rRIGHTMARGIN, print.MarginRight);
    if (print.MarginTop >= 0) WriteMargin(s, rTOPMARGIN, print.MarginTop);
    if (print.MarginBottom >= 0) WriteMargin(s, rBOTTOMMARGIN, print.MarginBottom);
    WriteSetup(s, print);
    s.WriteWordRecord(rPROTECT, (sheet.Options & soProtected) ? 1 : 0);
    if (sheet.DefaultColWidth > 0) s.WriteWordRecord(rDEFCOLWIDTH, sheet.DefaultColWidth);
    for (int i = 0; i < sheet.ColumnFormats.Count(); ++i) {
        const TColumnFormat& c = sheet.ColumnFormats.Items(i);
        WriteColInfo(s, c,
                     static_cast<uint16_t>(FBook.AddDefaultFormats ? c.FormatIndex() + 21 : c.FormatIndex()));
    }
    WriteDimensions(s, sheet.FirstRow, sheet.LastRow, sheet.FirstCol, sheet.LastCol);
    for (int i = 0; i < sheet.RowInfoCount(); ++i)
        WriteRow(s, sheet.GetRowInfo(i));
    WriteCellRecords(s, sheet, FBook.AddDefaultFormats, FWide);
    // Drawing records (notes, pictures, charts) go here once the model holds them.

    TPane& pane = sheet.MutablePane();
    if (pane.PaneType == TPaneType::ptNone && (sheet.FixedRows > 0 || sheet.FixedCols > 0)) {
        pane.PaneType = TPaneType::ptFrozen;
        pane.SplitColX = pane.LeftCol = sheet.FixedCols;
        pane.SplitRowY = pane.TopRow = sheet.FixedRows;
    }
    uint16_t options = 0x04A0;
    if (sheet.Options & soShowFormulas) options |= 0x0001;
    if (sheet.Options & soGridlines) options |= 0x0002;
    if (sheet.Options & soRowColHeadings) options |= 0x0004;
    if (pane.PaneType == TPaneType::ptFrozen) options |= 0x0108;
    if (sheet.Options & soShowZeros) options |= 0x0010;
    if (index == FBook.Workbook.SelectedTab) options |= 0x0200;
    WriteWindow2(s, options, sheet.ZoomPreview);
    if (sheet.Zoom != 0 && sheet.Zoom != 100) WriteScl(s, sheet.Zoom);
    if (pane.PaneType != TPaneType::ptNone)
        WritePaneAndSelections(s, pane);
    else
        WriteSelection(s, 3, 0, 0);
    for (const THyperlink& link : sheet.Hyperlinks())
        WriteHyperlink(s, link);
    if (sheet.MergedCells.Count() > 0) WriteMergedCells(s, sheet.MergedCells, FBook.MaxRecordSize());
    WriteValidations(s, sheet.Validations, FWide);
    WriteEof(s);
}

void TXLSWriter::CheckFormulaReferences(const TSheet& sheet) {
    // A formula that is only a reference to another record (a shared formula, a data table)
    // is written only where that record is written too: the range of an array formula.
    sheet.Cells().ForEach([&](uint32_t key, const TCell& cell) {
        if (!IsFormulaCell(cell.Type) || cell.Type == TCellType::ArrayFormula) return;
        const std::vector<uint8_t>& t = sheet.Cells().Formula(cell.FormulaIndex).Tokens;
        if (t.empty() || (t[0] != 0x01 && t[0] != 0x02)) return;
        const int row = static_cast<int>(key >> 8), col = static_cast<int>(key & 255);
        if (t[0] == 0x01 && t.size() >= 5) {
            const TCell* anchor = sheet.GetCell(Get16(&t[3]) & 0xFF, Get16(&t[1]));
            if (anchor && anchor->Type == TCellType::ArrayFormula) {
                const std::vector<uint8_t>& a = sheet.Cells().Formula(anchor->FormulaIndex).ArrayRecord;
                if (a.size() >= 6 && row >= Get16(&a[0]) && row <= Get16(&a[2]) && col >= a[4] && col <= a[5])
                    return;
            }
        }
        throw EXLSError("The formula of cell " + CellRefText(col, row, false, false) + " of sheet \"" +
                        sheet.Name() + "\" refers to a shared formula or table that is not kept");
    });
}

} // namespace morvane::xls
