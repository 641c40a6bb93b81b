// The record order of the workbook stream (BIFF8 and BIFF5) and of a BIFF4 worksheet file;
// the records themselves are in biff/.
#include "XLSWriter.h"

#include "LittleEndian.h"
#include "MSODrawing.h"
#include "XLSBook.h"
#include "XLSText.h"
#include "biff/CellRecords.h"
#include "biff/GlobalsRecords.h"
#include "biff/NameRecords.h"
#include "biff/OldRecords.h"
#include "biff/RecordBody.h"
#include "biff/RecordIds.h"
#include "biff/SheetRecords.h"
#include "biff/ValidationRecords.h"

#include <algorithm>
#include <cmath>

namespace morvane::xls {

using namespace biff;

namespace {

// BOF type given to every chart substream, both chart sheets and charts embedded in a sheet's
// drawing.
constexpr uint16_t BofChartType = 0x0020;
// Code page of the texts of older outputs.
constexpr uint16_t OldCodepage = 949;

// The three fonts API charts name (see Charts.h): title, axis titles, other texts.
TXFont ChartFont(int size, bool bold) {
    TXFont f;
    f.Name = "Arial";
    f.Size = size;
    f.Style = bold ? xfsBold : 0;
    return f;
}

// HCENTER, VCENTER, the margins that are set, SETUP.
void WritePageSetup(TXLSStream& s, const TPrintSettings& print) {
    // HCENTER and VCENTER are always written as 0 or 1; a negative margin counts as unset and
    // writes no record.
    s.WriteWordRecord(rHCENTER, (print.Options & psoHorizCenter) ? 1 : 0);
    s.WriteWordRecord(rVCENTER, (print.Options & psoVertCenter) ? 1 : 0);
    if (print.MarginLeft >= 0) WriteMargin(s, rLEFTMARGIN, print.MarginLeft);
    if (print.MarginRight >= 0) WriteMargin(s, rRIGHTMARGIN, print.MarginRight);
    if (print.MarginTop >= 0) WriteMargin(s, rTOPMARGIN, print.MarginTop);
    if (print.MarginBottom >= 0) WriteMargin(s, rBOTTOMMARGIN, print.MarginBottom);
    WriteSetup(s, print);
}

} // namespace

void TXLSWriter::WriteBiff8(TXLSStream& stream) {
    // Every later step reads FVersion, so it is set before WriteWorkbook.
    FVersion = TExcelVersion::xvExcel97;
    WriteWorkbook(stream);
}

void TXLSWriter::WriteBiff5(TXLSStream& stream) {
    FVersion = TExcelVersion::xvExcel50;
    WriteWorkbook(stream);
}

bool TXLSWriter::WritesChartSheet(int chart) const {
    // Chart sheets are Excel 97 substreams only: an Excel 5.0 file leaves its in-file charts
    // out (no BOUNDSHEET names them), and stored records never go into another version.
    return FVersion == TExcelVersion::xvExcel97 && FBook.InFileCharts().Items(chart).Version == FVersion;
}

void TXLSWriter::WriteWorkbook(TXLSStream& s) {
    // FWide is read by every string writer that follows, so it is fixed before the first record;
    // BIFF5 output never uses it.
    FWide = FVersion == TExcelVersion::xvExcel97 && FBook.WriteUnicodeStrings;
    s.CreateWrite(FVersion);
    // Kept storages and streams reach the stream only when macros are preserved and there is
    // something to keep.
    const bool extras = FBook.PreserveMacros && !FBook.ExtraObjects().Empty();
    if (extras) s.SetExtraObjects(&FBook.ExtraObjects());
    // Formulas of a workbook read from another version get this version's layout first.
    FBook.ConvertFormulasTo(FVersion);
    // Runs on every sheet before any record is written, so globals and substreams both see the
    // cells in their written form.
    for (int i = 0; i < FBook.Sheets().Count(); ++i)
        KeepValuesOfLostReferences(FBook.Sheets().Items(i));
    FTabs.clear();
    for (const int tab : FBook.TabOrder())
        if (tab >= 0 || WritesChartSheet(-1 - tab)) FTabs.push_back(tab);
    // Must run before WriteGlobals: the chart fonts (FHasApiCharts) and the drawing group both
    // depend on its plan.
    PlanDrawings();
    WriteGlobals(s);
    for (size_t t = 0; t < FTabs.size(); ++t) {
        // FBoundSheetOffsets[t] is where WriteBoundSheet left the offset field of tab t; it is
        // patched with the stream position just before that tab's BOF.
        s.PatchDWord(FBoundSheetOffsets[t], static_cast<uint32_t>(s.Position()));
        if (FTabs[t] >= 0)
            WriteSheet(s, FTabs[t]);
        else
            WriteChartSheet(s, -1 - FTabs[t]);
    }
    // Called after the last EOF, so kept storages follow the whole workbook stream.
    if (extras) s.WriteExtraStorages();
}

std::vector<const TSheetPicture*> TXLSWriter::PlacedPictures(int sheet) const {
    // A sheet picture without a picture the store can hold has nothing to show: dropped.
    std::vector<const TSheetPicture*> placed;
    // A missing picture, a type BlipKind maps to 0, and ptPICT are all left out.
    for (const TSheetPicture& p : FBook.Sheets().Items(sheet).SheetPictures)
        if (p.Picture() && BlipKind(p.Picture()->PictureType) != 0 &&
            p.Picture()->PictureType != TPictureType::ptPICT)
            placed.push_back(&p);
    return placed;
}

std::vector<const TAnchorObject*> TXLSWriter::ChartAnchors(const TSheet& sheet) {
    // Stored charts whose substream never came hold nothing to write: dropped.
    std::vector<const TAnchorObject*> anchors;
    // Count() > 0 means the stored substream's records were read.
    for (const TXLSInFileChart& chart : sheet.InFileCharts)
        if (chart.Count() > 0) anchors.push_back(&chart.Anchor);
    // API charts come after the stored ones; WriteDrawings writes objects in this same order, so
    // shapes and OBJ records match.
    for (const TXLSChart& chart : sheet.Charts)
        anchors.push_back(&chart);
    return anchors;
}

uint32_t TXLSWriter::ShapeCount(int sheet) const {
    const TSheet& s = FBook.Sheets().Items(sheet);
    // 1 for the group shape. Example: two notes, one picture, no charts give 4.
    return static_cast<uint32_t>(1 + s.Notes.Count() + PlacedPictures(sheet).size() + ChartAnchors(s).size());
}

void TXLSWriter::PlanDrawings() {
    // Drawing d (1, 2, ...) of the workbook owns whole clusters of 1,024 shape ids, its group
    // shape taking the first id of its first cluster; so ids are unique in the workbook.
    const int count = FBook.Sheets().Count();
    FDrawings.assign(static_cast<size_t>(count), {});
    FHasDrawings = FHasApiCharts = false;
    // Only BIFF8 gets drawings; other versions keep every entry at DrawingId 0.
    if (FVersion != TExcelVersion::xvExcel97) return;
    int drawing = 0;
    uint32_t cluster = 1;
    for (int i = 0; i < count; ++i) {
        const TSheet& sheet = FBook.Sheets().Items(i);
        // The group shape, one shape per note, picture and chart that is written.
        const uint32_t shapes = ShapeCount(i);
        // A count of 1 is only the group shape: the sheet gets no drawing and keeps DrawingId 0.
        if (shapes == 1) continue;
        if (sheet.Charts.Count() > 0) FHasApiCharts = true;
        FHasDrawings = true;
        // Example: the first sheet with shapes gets drawing 1 and first shape id 1024; if
        // DrawingClusterCount gives 1, the next drawing starts at 2048.
        FDrawings[static_cast<size_t>(i)] = {++drawing, cluster * 1024, shapes};
        cluster += DrawingClusterCount(shapes);
    }
}

void TXLSWriter::WriteFontsFormatsXFs(TXLSStream& s) {
    const TXLSBook& b = FBook;
    const bool biff8 = FVersion == TExcelVersion::xvExcel97;
    // Font 4 is never written: the file numbers fonts 0, 1, 2, 3, 5, ...
    int written = 0;
    // Example: written 3 gives number 3, written 4 gives 5.
    const auto fileIndex = [&] { return static_cast<uint16_t>(written >= 4 ? written + 1 : written); };
    for (int i = 0; i < b.Fonts().Count(); ++i) {
        // Skipping the model's font 4 keeps model index and file number equal for later fonts:
        // model font 5 is the fifth written and gets number 5.
        if (i == 4) continue;
        if (biff8)
            WriteFont(s, b.Fonts().Items(i), FWide);
        else
            WriteFont5(s, b.Fonts().Items(i));
        ++written;
    }
    if (FHasApiCharts) {
        // API charts name three fonts of their own, after the workbook's.
        const TXFont fonts[] = {ChartFont(12, true), ChartFont(10, true), ChartFont(10, false)};
        // The numbers land in FChartFonts, which WriteChartRecords later puts into the chart
        // records.
        uint16_t* numbers[] = {&FChartFonts.Title, &FChartFonts.AxisTitle, &FChartFonts.Text};
        for (int i = 0; i < 3; ++i) {
            *numbers[i] = fileIndex();
            // Always the BIFF8 writer: FHasApiCharts is set only when PlanDrawings runs for BIFF8.
            WriteFont(s, fonts[i], FWide);
            ++written;
        }
    }

    const auto& numberFormats = b.Formats().NumberFormats();
    const auto& builtIn = BuiltInNumberFormats();
    for (size_t i = 0; i < numberFormats.size(); ++i) {
        const TNumberFormatEntry& entry = numberFormats[i];
        // Empty texts, and texts equal to the built-in format at the same index, need no FORMAT
        // record.
        if (entry.Text.empty()) continue;
        if (i < builtIn.size() && entry.Text == builtIn[i]) continue;
        if (biff8)
            WriteFormat(s, static_cast<int>(i), entry);
        else
            WriteFormat5(s, static_cast<uint16_t>(i), entry.Text);
    }

    if (biff8) {
        if (b.AddDefaultFormats) WriteBuiltInXFs(s);
        for (int i = 0; i < b.Formats().Count(); ++i)
            WriteXF(s, b.Formats().Items(i).ToBiff8());
    } else {
        if (b.AddDefaultFormats) WriteBuiltInXFs5(s);
        for (int i = 0; i < b.Formats().Count(); ++i)
            WriteXF5(s, b.Formats().Items(i).ToBiff5());
    }

    // Either the built-in styles or the style bodies kept from a read file are written, never
    // both.
    if (b.AddDefaultFormats) {
        WriteBuiltInStyles(s);
    } else {
        for (int i = 0; i < b.Styles.Count(); ++i)
            WriteStyle(s, b.Styles.Items(i));
    }
}

void TXLSWriter::WriteGlobals(TXLSStream& s) {
    const TXLSBook& b = FBook;
    const TSheets& sheets = b.Sheets();
    const bool biff8 = FVersion == TExcelVersion::xvExcel97;

    if (biff8) {
        WriteBof(s, BofGlobals, b.IsMac);
        WriteWriteAccess(s, b.UserName, FWide);
    } else {
        WriteBof5(s, BofGlobals);
        WriteWriteAccess5(s, b.UserName);
    }
    WriteFileSharing(s, b.ReadOnly);
    // BIFF8 writes the book's code page; older versions always OldCodepage, the page their texts
    // are written in.
    s.WriteWordRecord(rCODEPAGE, biff8 ? b.Codepage() : OldCodepage);
    if (biff8) {
        s.WriteWordRecord(rDSF, 0);
        // The count includes chart sheets, since FTabs holds every tab written.
        WriteTabId(s, static_cast<int>(FTabs.size()));
    }
    // OBPROJ, CODENAME and FNGROUPCOUNT follow here once kept macro storages can be read.
    s.WriteWordRecord(rWINDOWPROTECT, b.BookProtected ? 1 : 0);
    // One PROTECT record in the globals as soon as any sheet is protected; the loop stops at the
    // first.
    for (int i = 0; i < sheets.Count(); ++i) {
        if (sheets.Items(i).Options & soProtected) {
            s.WriteWordRecord(rPROTECT, 1);
            break;
        }
    }
    s.WriteWordRecord(rPASSWORD, 0);
    if (biff8) {
        s.WriteWordRecord(rPROT4REV, b.ProtectRevisions ? 1 : 0);
        s.WriteWordRecord(rPROT4REVPASS, 0);
    }
    // The selected tab counts the chart sheets among the tabs, as the file gave it.
    const auto selected =
        static_cast<uint16_t>(std::min<size_t>(b.Workbook.SelectedTab, FTabs.empty() ? 0 : FTabs.size() - 1));
    WriteWindow1(s, {b.Workbook.Left, b.Workbook.Top, b.Workbook.Width, b.Workbook.Height, b.Workbook.Options,
                     selected});
    s.WriteWordRecord(rBACKUP, b.Backup ? 1 : 0);
    s.WriteWordRecord(rHIDEOBJ, static_cast<uint16_t>(b.OptionsDialog.ShowObjects));
    s.WriteWordRecord(rDATEMODE, b.Date1904 ? 1 : 0);
    // The flag is inverted: 0 when precision as displayed is on.
    s.WriteWordRecord(rPRECISION, b.OptionsDialog.PrecisionAsDisplayed ? 0 : 1);
    s.WriteWordRecord(rREFRESHALL, b.RefreshAll ? 1 : 0);
    s.WriteWordRecord(rBOOKBOOL, b.OptionsDialog.SaveExtLinkVal ? 1 : 0);

    WriteFontsFormatsXFs(s);
    if (biff8) {
        // BIFF8 writes PALETTE only when it differs from the default; BIFF5 always writes it.
        if (b.Palette != DefaultPalette()) WritePalette(s, b.Palette);
        s.WriteWordRecord(rUSESELFS, 0);
    } else {
        WritePalette(s, b.Palette);
    }

    FBoundSheetOffsets.clear();
    // One BOUNDSHEET per entry of FTabs, in order, so FBoundSheetOffsets[t] belongs to FTabs[t].
    for (const int tab : FTabs) {
        std::string name;
        if (tab >= 0) {
            name = sheets.Items(tab).MarkedName(FWide);
        } else {
            name = b.InFileCharts().Items(-1 - tab).MarkedName;
            // A chart without a name gets mark 0, "Chart" and its 1-based number: tab -1 gives
            // "Chart1".
            if (name.empty()) name = std::string(1, '\0') + "Chart" + std::to_string(-tab);
        }
        // Chart sheets are written with 0x02 here and worksheets with 0x00.
        const uint8_t type = tab >= 0 ? 0x00 : 0x02;
        // The BIFF5 writer takes UTF-8, so the marked name is turned back into text.
        FBoundSheetOffsets.push_back(biff8 ? WriteBoundSheet(s, type, name)
                                           : WriteBoundSheet5(s, type, MarkedToUtf8(name)));
    }

    if (biff8) {
        // With default formats the COUNTRY record always carries 1 and 1, not the values read.
        if (b.AddDefaultFormats)
            WriteCountry(s, 1, 1);
        else
            WriteCountry(s, b.CountryDefault, b.CountryWinIni);
    }
    WriteRecalcId(s);
    if (biff8) {
        WriteNameTable(s, FBook, FWide);
        if (FHasDrawings) {
            TDrawingGroupInfo info;
            // Only sheets with a planned drawing enter the drawing group, in sheet order.
            for (int i = 0; i < sheets.Count(); ++i) {
                const TSheetDrawing& d = FDrawings[static_cast<size_t>(i)];
                if (d.DrawingId == 0) continue;
                info.Drawings.push_back({d.DrawingId, d.ShapeCount, d.FirstShapeId});
            }
            WriteDrawingGroup(s, b.Pictures(), info);
        }
        // The shared string table closes the BIFF8 globals, just before EOF.
        sheets.SST().Write(s);
    }
    WriteEof(s);
}

void TXLSWriter::WriteChartSheet(TXLSStream& s, int chart) {
    const TXLSInFileChart& c = FBook.InFileCharts().Items(chart);
    if (FVersion == TExcelVersion::xvExcel97)
        WriteBof(s, BofChartType, FBook.IsMac);
    else
        WriteBof5(s, BofChartType);
    // The chart's records as stored, between a new BOF and EOF.
    c.WriteAll(s);
    WriteEof(s);
}

void TXLSWriter::WriteSheetHead(TXLSStream& s, TSheet& sheet) {
    const bool biff8 = FVersion == TExcelVersion::xvExcel97;
    const bool biff4 = FVersion < TExcelVersion::xvExcel50;
    const TPrintSettings& print = sheet.PrintSettings;
    uint16_t calcMode = 1;
    // 1 is automatic; manual gives 0, automatic except tables 0xFFFF.
    if (FBook.OptionsDialog.CalcMode == TCalcMode::cmManual) calcMode = 0;
    if (FBook.OptionsDialog.CalcMode == TCalcMode::cmAutoExTables) calcMode = 0xFFFF;
    s.WriteWordRecord(rCALCMODE, calcMode);
    s.WriteWordRecord(rCALCCOUNT, sheet.CalcCount);
    // Inverted: 0 when the sheet uses R1C1 references.
    s.WriteWordRecord(rREFMODE, (sheet.Options & soR1C1Mode) ? 0 : 1);
    s.WriteWordRecord(rITERATION, (sheet.Options & soIteration) ? 1 : 0);
    WriteDelta(s, sheet.Delta);
    s.WriteWordRecord(rSAVERECALC, FBook.SaveRecalc ? 1 : 0);
    // A BIFF4 file has no globals, so PRECISION, DATEMODE and HIDEOBJ go into the sheet head.
    if (biff4) {
        s.WriteWordRecord(rPRECISION, FBook.OptionsDialog.PrecisionAsDisplayed ? 0 : 1);
        s.WriteWordRecord(rDATEMODE, FBook.Date1904 ? 1 : 0);
    }
    s.WriteWordRecord(rPRINTHEADERS, (print.Options & psoRowColHeading) ? 1 : 0);
    s.WriteWordRecord(rPRINTGRIDLINES, (print.Options & psoGridlines) ? 1 : 0);
    s.WriteWordRecord(rGRIDSET, sheet.GridSet);
    WriteGuts(s, sheet.Guts);
    WriteDefaultRowHeight(s, sheet.DefaultRowHeight);
    if (biff4) s.WriteWordRecord(rHIDEOBJ, static_cast<uint16_t>(FBook.OptionsDialog.ShowObjects));
    WriteWsBool(s, sheet.WorkspaceOptions);
    // BIFF4 stops here; WriteBiff4 writes its own header and footer after the fonts.
    if (biff4) return;
    if (biff8) {
        if (print.HorizPagebreaks.Count() > 0) WritePagebreaks(s, print.HorizPagebreaks);
        if (print.VertPagebreaks.Count() > 0) WritePagebreaks(s, print.VertPagebreaks);
        WriteHeaderFooter(s, rHEADER, print.Header(), FWide);
        WriteHeaderFooter(s, rFOOTER, print.Footer(), FWide);
    } else {
        if (print.HorizPagebreaks.Count() > 0) WritePagebreaks5(s, print.HorizPagebreaks);
        if (print.VertPagebreaks.Count() > 0) WritePagebreaks5(s, print.VertPagebreaks);
        WriteHeaderFooter5(s, rHEADER, print.Header());
        WriteHeaderFooter5(s, rFOOTER, print.Footer());
    }
}

void TXLSWriter::WriteSheet(TXLSStream& s, int index) {
    TSheet& sheet = FBook.Sheets().Items(index);
    const bool biff8 = FVersion == TExcelVersion::xvExcel97;
    const TPrintSettings& print = sheet.PrintSettings;
    // Sets the bounds that DIMENSIONS writes below.
    sheet.CalcDimensions();

    if (biff8)
        WriteBof(s, BofWorksheet, FBook.IsMac);
    else
        WriteBof5(s, BofWorksheet);
    WriteSheetHead(s, sheet);
    WritePageSetup(s, print);
    s.WriteWordRecord(rPROTECT, (sheet.Options & soProtected) ? 1 : 0);
    if (sheet.DefaultColWidth > 0) s.WriteWordRecord(rDEFCOLWIDTH, sheet.DefaultColWidth);
    TCellWriteOptions cells;
    cells.Version = FVersion;
    cells.AddDefaultFormats = FBook.AddDefaultFormats;
    cells.FormatCount = FBook.Formats().Count();
    cells.WideSwitch = FWide;
    for (int i = 0; i < sheet.ColumnFormats.Count(); ++i) {
        const TColumnFormat& c = sheet.ColumnFormats.Items(i);
        // CellXF turns the model's format index into the file's XF number.
        WriteColInfo(s, c, cells.CellXF(c.FormatIndex()));
    }
    if (biff8)
        WriteDimensions(s, sheet.FirstRow, sheet.LastRow, sheet.FirstCol, sheet.LastCol);
    else
        WriteDimensions5(s, sheet.FirstRow, sheet.LastRow, sheet.FirstCol, sheet.LastCol);
    for (int i = 0; i < sheet.RowInfoCount(); ++i)
        WriteRow(s, sheet.GetRowInfo(i));
    WriteCellRecords(s, sheet, cells);
    // BIFF8 writes the sheet's drawing here; BIFF5 repeats WINDOW1 instead, with SelectedTab not
    // clamped.
    if (biff8)
        WriteDrawings(s, index);
    else
        WriteWindow1(s, {FBook.Workbook.Left, FBook.Workbook.Top, FBook.Workbook.Width, FBook.Workbook.Height,
                         FBook.Workbook.Options, FBook.Workbook.SelectedTab});
    WriteWindowRecords(s, sheet, index);
    if (biff8) {
        for (const THyperlink& link : sheet.Hyperlinks())
            WriteHyperlink(s, link);
        // Split according to the book's largest record size.
        if (sheet.MergedCells.Count() > 0) WriteMergedCells(s, sheet.MergedCells, FBook.MaxRecordSize());
        WriteValidations(s, sheet.Validations, FWide);
    }
    WriteEof(s);
}

void TXLSWriter::WriteWindowRecords(TXLSStream& s, TSheet& sheet, int index) {
    TPane& pane = sheet.MutablePane();
    // Fixed rows or columns become a frozen pane only when no pane is set; the change is made on
    // the sheet itself and outlasts the write.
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
    // Marks the sheet whose tab is the selected one.
    if (FBook.TabOfSheet(index) == FBook.Workbook.SelectedTab) options |= 0x0200;
    if (FVersion == TExcelVersion::xvExcel97)
        WriteWindow2(s, options, sheet.ZoomPreview);
    else
        WriteWindow2_5(s, options);
    // BIFF4 ends with one default selection and no zoom or pane records.
    if (FVersion < TExcelVersion::xvExcel50) {
        WriteSelection(s, 3, 0, 0);
        return;
    }
    // SCL only for a zoom other than 0 and 100.
    if (sheet.Zoom != 0 && sheet.Zoom != 100) WriteScl(s, sheet.Zoom);
    if (pane.PaneType != TPaneType::ptNone)
        WritePaneAndSelections(s, pane);
    else
        WriteSelection(s, 3, 0, 0);
}

namespace {

// OBJ: the common-object sub-record (type, id, options 0x0011, 12 reserved bytes), then the
// sub-records of the kind, then the end sub-record.
void WriteObj(TXLSStream& s, uint16_t type, uint16_t id, std::initializer_list<uint32_t> middle) {
    TRecordBody body;
    // 18 is the common sub-record's length: type, id and options, 2 bytes each, plus 12 bytes.
    body.Word(0x0015).Word(18).Word(type).Word(id).Word(0x0011).Fill(0, 12);
    for (uint32_t sub : middle)
        body.DWord(sub);
    // The end sub-record is four zero bytes.
    body.DWord(0);
    body.WriteTo(s, rOBJ);
}

// The text of a note as the text records hold it: mark byte, then 8-bit or 16-bit characters,
// split so that no record is longer than maxRecord.
void WriteNoteText(TXLSStream& s, const std::u16string& text, size_t maxRecord) {
    // One unit above 0xFF makes the whole text 16-bit; otherwise every unit fits a byte.
    const bool wide = std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0xFF; });
    // Each record keeps one byte for the mark. Example: maxRecord 100 gives 99 8-bit or 49 16-bit
    // characters.
    const size_t perRecord = wide ? (maxRecord - 1) / 2 : maxRecord - 1;
    // An empty text writes no text record.
    for (size_t at = 0; at < text.size(); at += perRecord) {
        const size_t n = std::min(perRecord, text.size() - at);
        TRecordBody body;
        body.Byte(wide ? 1 : 0);
        for (size_t i = 0; i < n; ++i) {
            if (wide)
                body.Word(text[at + i]);
            else
                body.Byte(static_cast<uint8_t>(text[at + i]));
        }
        body.WriteTo(s, rCONTINUE, maxRecord);
    }
}

} // namespace

void TXLSWriter::WriteDrawings(TXLSStream& s, int index) {
    const TSheetDrawing& plan = FDrawings[static_cast<size_t>(index)];
    // DrawingId 0 means PlanDrawings gave this sheet nothing to draw.
    if (plan.DrawingId == 0) return;
    TSheet& sheet = FBook.Sheets().Items(index);
    const std::vector<const TSheetPicture*> pictures = PlacedPictures(index);
    for (const TSheetPicture* p : pictures)
        if (!p->AnchorSet) PlacePicture(sheet, const_cast<TSheetPicture&>(*p));
    TMSOWriteDrawing drawing(plan.DrawingId, plan.FirstShapeId, sheet.Notes, pictures, ChartAnchors(sheet));
    const size_t maxRecord = static_cast<size_t>(FBook.MaxRecordSize());
    int object = 0;
    // OBJ ids count 1, 2, ... in write order; notes come first, so note i has id i + 1, the value
    // its NOTE record gives.
    uint16_t objectId = 0;
    for (int i = 0; i < sheet.Notes.Count(); ++i) {
        // Each note takes two drawing objects: one before its OBJ, one before its TXO.
        drawing.WriteObject(object++, s);
        WriteObj(s, 0x0019, ++objectId, {0x0000000D});
        drawing.WriteObject(object++, s);
        std::u16string text = Utf8ToUtf16(sheet.Notes.Items(i).WrittenText());
        // The text object counts its characters in a word.
        if (text.size() > 0xFFFF) text.resize(0xFFFF);
        TRecordBody()
            .Word(0x0012)
            .Word(0)
            .Fill(0, 6)
            .Word(static_cast<uint16_t>(text.size()))
            .Word(16)
            .DWord(0)
            .WriteTo(s, rTXO);
        WriteNoteText(s, text, maxRecord);
        // After the text records, a last CONTINUE that again gives the character count.
        TRecordBody()
            .Word(0)
            .Word(0)
            .DWord(0)
            .Word(static_cast<uint16_t>(text.size()))
            .Word(0)
            .DWord(0)
            .WriteTo(s, rCONTINUE);
    }
    for (size_t j = 0; j < pictures.size(); ++j) {
        drawing.WriteObject(object++, s);
        WriteObj(s, 0x0008, ++objectId, {0x00000007, 0x00000008});
    }
    for (const TXLSInFileChart& chart : sheet.InFileCharts) {
        // Skipped as in ChartAnchors, so object numbers stay in step with the drawing's shapes.
        if (chart.Count() == 0) continue;
        drawing.WriteObject(object++, s);
        WriteObj(s, 0x0005, ++objectId, {});
        // Each embedded chart follows its OBJ as a whole BOF..EOF substream.
        WriteBof(s, BofChartType, FBook.IsMac);
        chart.WriteAll(s);
        WriteEof(s);
    }
    for (const TXLSChart& chart : sheet.Charts) {
        drawing.WriteObject(object++, s);
        WriteObj(s, 0x0005, ++objectId, {});
        WriteBof(s, BofChartType, FBook.IsMac);
        WriteChartRecords(s, chart, FChartFonts);
        WriteEof(s);
    }
    for (int i = 0; i < sheet.Notes.Count(); ++i) {
        const TNote& note = sheet.Notes.Items(i);
        // A note without HasNoteRecord gets no NOTE record, yet still took an object id above.
        if (!note.HasNoteRecord) continue;
        TRecordBody()
            .Word(static_cast<uint16_t>(note.CellRow()))
            .Word(static_cast<uint16_t>(note.CellCol()))
            .Word(note.AlwaysVisible ? 0x0002 : 0)
            .Word(static_cast<uint16_t>(i + 1))
            .Word(0)
            .Byte(0)
            .WriteTo(s, rNOTE);
    }
}

void TXLSWriter::PlacePicture(const TSheet& sheet, TSheetPicture& picture) {
    // Fixed screen metrics of the default font (10 points at 96 pixels per inch): the digit
    // "8" is 7 pixels wide and a row of the default height 17 pixels high.
    constexpr double digitWidth = 7;
    int width = 0, height = 0;
    // The picture's own size when both sides are positive, else ImageSize, else zero.
    if (picture.Picture()->Width > 0 && picture.Picture()->Height > 0) {
        width = picture.Picture()->Width, height = picture.Picture()->Height;
    } else if (!picture.Picture()->ImageSize(width, height)) {
        width = height = 0;
    }
    // In pixels, scaled; a size no sheet can hold stops at the sheet's last cell below.
    const double scaledWidth = std::round(std::max(0, width) * (picture.Zoom() / 100.0));
    const double scaledHeight = std::round(std::max(0, height) * (picture.Zoom() / 100.0));
    const auto columnWidth = [&](int col) {
        for (const TColumnFormat& c : sheet.ColumnFormats)
            if (col >= c.Col1() && col <= c.Col2())
                return std::max(1.0, std::round(c.Width() * digitWidth / 256));
        return sheet.DefaultColWidth * digitWidth + 4;
    };
    // The height is in twentieths of a point: 255 gives 12.75 points, which is 17 pixels at 96 per
    // inch.
    const double rowHeight = sheet.DefaultRowHeight > 0
                                 ? std::max(1.0, std::round(sheet.DefaultRowHeight / 20.0 * 96 / 72))
                                 : 17.0;
    double rest = scaledWidth;
    int col = picture.Col1;
    // Whole columns are passed while they fit; the rest becomes an offset in 1/1024 of the last
    // column. Example: 150 pixels of 60-pixel columns from column 0 gives column 2 and offset 512.
    while (col < 255 && rest - columnWidth(col) >= 0)
        rest -= columnWidth(col++);
    picture.Col2 = col;
    picture.Col2Offset = static_cast<int>(std::lround(std::min(1023.0, rest / columnWidth(col) * 1024)));
    rest = scaledHeight;
    int row = picture.Row1;
    // The same for rows, in 1/256: 40 pixels of 17-pixel rows go two rows on, offset 6 / 17 * 256,
    // rounded to 90.
    while (row < 65535 && rest - rowHeight >= 0)
        rest -= rowHeight, ++row;
    picture.Row2 = row;
    picture.Row2Offset = static_cast<int>(std::lround(std::min(255.0, rest / rowHeight * 256)));
}

void TXLSWriter::WriteBiff4(TXLSStream& s) {
    FVersion = TExcelVersion::xvExcel40;
    // A BIFF4 worksheet file holds one sheet, so only sheet 0 is written.
    if (FBook.Sheets().Count() == 0) throw EXLSError("The workbook has no sheet to write");
    s.CreateWrite(FVersion);
    FBook.ConvertFormulasTo(FVersion);
    TSheet& sheet = FBook.Sheets().Items(0);
    KeepValuesOfLostReferences(sheet);
    sheet.CalcDimensions();
    const TXLSBook& b = FBook;
    const TPrintSettings& print = sheet.PrintSettings;

    WriteBof4(s);
    WriteWriteAccess4(s, b.UserName);
    WriteFileSharing(s, b.ReadOnly);
    s.WriteWordRecord(rCODEPAGE, OldCodepage);
    WriteSheetHead(s, sheet);
    for (int i = 0; i < b.Fonts().Count(); ++i)
        if (i != 4) WriteFont4(s, b.Fonts().Items(i));
    WriteHeaderFooter5(s, rHEADER, print.Header());
    WriteHeaderFooter5(s, rFOOTER, print.Footer());
    WritePageSetup(s, print);
    s.WriteWordRecord(rBACKUP, b.Backup ? 1 : 0);

    // BIFF4 numbers its formats by the order of their records, General first; only the
    // formats the cell formats use are written.
    const auto& numberFormats = b.Formats().NumberFormats();
    const auto& builtIn = BuiltInNumberFormats();
    // General is format 0; each used format takes the next number in order of first use.
    std::vector<std::string> texts{"General"};
    std::vector<uint8_t> formatNumbers;
    // Indexed by the model's format number; sized for either list, so any n that found a text
    // fits.
    std::vector<int> placed(numberFormats.size() + builtIn.size(), -1);
    for (int i = 0; i < b.Formats().Count(); ++i) {
        const int n = b.Formats().Items(i).NumberFormatIndex;
        std::string text;
        if (n > 0 && static_cast<size_t>(n) < numberFormats.size()) text = numberFormats[n].Text;
        if (text.empty() && n > 0 && static_cast<size_t>(n) < builtIn.size()) text = builtIn[n];
        // Formats without text, General itself, and any past the 255th fall back to 0.
        if (text.empty() || text == "General" || texts.size() >= 255) {
            formatNumbers.push_back(0);
            continue;
        }
        // A format used by several cell formats gets one record and one number.
        if (placed[static_cast<size_t>(n)] < 0) {
            placed[static_cast<size_t>(n)] = static_cast<int>(texts.size());
            texts.push_back(text);
        }
        formatNumbers.push_back(static_cast<uint8_t>(placed[static_cast<size_t>(n)]));
    }
    for (const std::string& text : texts)
        WriteFormat5(s, 0, text);
    s.WriteWordRecord(rWINDOWPROTECT, b.BookProtected ? 1 : 0);
    if (b.AddDefaultFormats) WriteBuiltInXFs4(s);
    for (int i = 0; i < b.Formats().Count(); ++i)
        WriteXF4(s, CellFormatToBiff4(b.Formats().Items(i), formatNumbers[static_cast<size_t>(i)]));
    if (b.AddDefaultFormats) {
        WriteBuiltInStyles(s);
    } else {
        for (int i = 0; i < b.Styles.Count(); ++i)
            WriteStyle(s, b.Styles.Items(i));
    }
    if (sheet.DefaultColWidth > 0) s.WriteWordRecord(rDEFCOLWIDTH, sheet.DefaultColWidth);
    WriteDimensions5(s, sheet.FirstRow, sheet.LastRow, sheet.FirstCol, sheet.LastCol);
    TCellWriteOptions cells;
    cells.Version = FVersion;
    cells.AddDefaultFormats = b.AddDefaultFormats;
    cells.FormatCount = b.Formats().Count();
    WriteCellRecords(s, sheet, cells);
    WriteWindow1(
        s, {b.Workbook.Left, b.Workbook.Top, b.Workbook.Width, b.Workbook.Height, b.Workbook.Options, 0});
    WriteWindowRecords(s, sheet, 0);
    WriteEof(s);
}

void TXLSWriter::KeepValuesOfLostReferences(TSheet& sheet) {
    // A formula that is only a reference to another record (a shared formula, a data table)
    // is written only where that record is written too: the range of an array formula.
    // Elsewhere the record is not kept, and the cell is written as its cached value.
    if (!sheet.Cells().HasFormulas()) return;
    std::vector<uint32_t> lost;
    sheet.Cells().ForEach([&](uint32_t key, const TCell& cell) {
        // Array formulas and cells that are not formulas are kept as they are.
        if (!IsFormulaCell(cell.Type) || cell.Type == TCellType::ArrayFormula) return;
        const std::vector<uint8_t>& t = sheet.Cells().Formula(cell.FormulaIndex).Tokens;
        // Only first tokens 0x01 and 0x02 refer to another record; anything else stands alone and
        // is kept.
        if (t.empty() || (t[0] != 0x01 && t[0] != 0x02)) return;
        // Undoes CellKey: the row sits above the low eight bits, the column in them.
        const int row = static_cast<int>(key >> 8), col = static_cast<int>(key & 255);
        if (t[0] == 0x01 && t.size() >= 5) {
            // The referred cell: column from bytes 3..4 (low byte only) and row from bytes 1..2 of
            // the tokens.
            const TCell* anchor = sheet.GetCell(Get16(&t[3]) & 0xFF, Get16(&t[1]));
            if (anchor && anchor->Type == TCellType::ArrayFormula) {
                const std::vector<uint8_t>& a = sheet.Cells().Formula(anchor->FormulaIndex).ArrayRecord;
                // The array record starts with first and last row as words, then first and last
                // column as bytes; a cell inside that range keeps its formula.
                if (a.size() >= 6 && row >= Get16(&a[0]) && row <= Get16(&a[2]) && col >= a[4] && col <= a[5])
                    return;
            }
        }
        lost.push_back(key);
    });
    // The cells are replaced after the walk, so the store is not changed while ForEach runs.
    for (const uint32_t key : lost)
        sheet.ReplaceFormulaByValue(static_cast<int>(key & 255), static_cast<int>(key >> 8));
}

} // namespace morvane::xls
