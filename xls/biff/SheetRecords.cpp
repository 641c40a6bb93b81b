// Worksheet setting records; see SheetRecords.h.
#include "SheetRecords.h"

#include "RecordBody.h"

#include "RecordIds.h"
#include "xls/XLSBook.h"
#include "xls/XLSText.h"
#include "xls/XLSUtils.h"

#include <algorithm>
#include <cmath>

namespace morvane::xls::biff {

// DELTA's body is the one 8-byte double, copied as its in-memory bytes by TRecordBody::Double.
void WriteDelta(TXLSStream& s, double delta) {
    TRecordBody().Double(delta).WriteTo(s, rDELTA);
}

// The four words go out in array order, 8 bytes in all.
void WriteGuts(TXLSStream& s, const std::array<uint16_t, 4>& guts) {
    TRecordBody().Word(guts[0]).Word(guts[1]).Word(guts[2]).Word(guts[3]).WriteTo(s, rGUTS);
}

void WriteDefaultRowHeight(TXLSStream& s, uint16_t height) {
    // A height of 0 means unset, and the record then carries option word 0 and a height of 255.
    if (height > 0)
        TRecordBody().Word(1).Word(height).WriteTo(s, rDEFAULTROWHEIGHT);
    else
        TRecordBody().Word(0).Word(255).WriteTo(s, rDEFAULTROWHEIGHT);
}

void WriteWsBool(TXLSStream& s, TWorkspaceOptions o) {
    uint16_t word = 0;
    // Each option sets one bit, except woOutlineSymbols, which sets two (0x0200 and 0x0400).
    // ReadWsBool tests only 0x0400 for it, so a written word reads back as the same five options.
    if (o & woShowAutoBreaks) word |= 0x0001;
    if (o & woApplyStyles) word |= 0x0020;
    if (o & woRowSumsBelow) word |= 0x0040;
    if (o & woFitToPage) word |= 0x0100;
    if (o & woOutlineSymbols) word |= 0x0600;
    s.WriteWordRecord(rWSBOOL, word);
}

namespace {
// Count, then per break its position and its range, each plus one.
template <class Breaks, class Fields>
void WriteBreaks(TXLSStream& s, uint16_t id, const Breaks& breaks, Fields fields) {
    TRecordBody body;
    // The count comes from breaks.Count(), while the loop walks the container's iterators, so both
    // see the same breaks. The count is cut to 16 bits.
    body.Word(static_cast<uint16_t>(breaks.Count()));
    // fields returns the three ints of one break, and each is stored plus one. A 0-based row 9
    // goes out as 10, and ReadPagebreaks takes the one off again.
    for (const auto& b : breaks)
        for (int value : fields(b))
            body.Word(static_cast<uint16_t>(value + 1));
    // WriteTo uses the default maximum, so more than (8224 - 2) / 6 = 1370 breaks raise EXLSError
    // rather than being split over records.
    body.WriteTo(s, id);
}
} // namespace

void WritePagebreaks(TXLSStream& s, const THorizPagebreaks& breaks) {
    // A horizontal break stores its row as the position and Col1..Col2 as the range it spans.
    WriteBreaks(s, rHORIZONTALPAGEBREAKS, breaks, [](const THorizPagebreak& b) {
        return std::array<int, 3>{b.Row, b.Col1, b.Col2};
    });
}

void WritePagebreaks(TXLSStream& s, const TVertPagebreaks& breaks) {
    // A vertical break stores its column as the position and Row1..Row2 as the range.
    WriteBreaks(s, rVERTICALPAGEBREAKS, breaks, [](const TVertPagebreak& b) {
        return std::array<int, 3>{b.Col, b.Row1, b.Row2};
    });
}

void WriteHeaderFooter(TXLSStream& s, uint16_t id, const std::string& text, bool wideSwitch) {
    TRecordBody body;
    // An empty text leaves the body empty, and ReadHeaderFooter returns early on such a record.
    if (!text.empty()) {
        const std::string marked = MakeMarkedString(text, wideSwitch);
        // The count word comes from MarkedCharCount of the marked string, not from its byte size.
        body.Word(static_cast<uint16_t>(MarkedCharCount(marked))).Bytes(marked);
    }
    body.WriteTo(s, id);
}

void WriteMargin(TXLSStream& s, uint16_t id, double inches) {
    TRecordBody().Double(inches).WriteTo(s, id);
}

void WriteSetup(TXLSStream& s, const TPrintSettings& p) {
    uint16_t options = 0;
    if (p.Options & psoLeftToRight) options |= 0x0001;
    if (p.Options & psoPortrait) options |= 0x0002;
    if (p.Options & psoNoColor) options |= 0x0008;
    if (p.Options & psoDraftQuality) options |= 0x0010;
    if (p.Options & psoNotes) options |= 0x0020;
    // Field order gives 34 bytes: paper size, scaling, starting page, two words fixed at 1,
    // options, the resolution twice, the header and footer margins as doubles, and copies.
    // ReadSetup skips offsets 6 to 9 and 14, so the fixed words and the second resolution are not
    // read back.
    TRecordBody()
        .Word(p.PaperSize)
        .Word(p.ScalingFactor)
        .Word(p.StartingPage)
        .Word(1)
        .Word(1)
        .Word(options)
        .Word(static_cast<uint16_t>(p.Resolution))
        .Word(static_cast<uint16_t>(p.Resolution))
        .Double(p.HeaderMargin)
        .Double(p.FooterMargin)
        .Word(p.Copies)
        .WriteTo(s, rSETUP);
}

void WriteColInfo(TXLSStream& s, const TColumnFormat& c, uint16_t xf) {
    uint16_t options = 0;
    if (c.Hidden) options |= 0x0001;
    if (c.UnknownOptionsFlag) options |= 0x0002;
    // The outline level goes to bits 8 and up. ReadColInfo masks it with 7, so only levels 0 to 7
    // read back unchanged.
    options |= static_cast<uint16_t>(c.OutlineLevel() << 8);
    if (c.CollapsedOutline) options |= 0x1000;
    TRecordBody()
        .Word(static_cast<uint16_t>(c.Col1()))
        .Word(static_cast<uint16_t>(c.Col2()))
        .Word(static_cast<uint16_t>(c.Width()))
        .Word(xf)
        .Word(options)
        .Word(0)
        .WriteTo(s, rCOLINFO);
}

void WriteDimensions(TXLSStream& s, uint16_t firstRow, uint16_t lastRow, uint16_t firstCol,
                     uint16_t lastCol) {
    // Ends are stored exclusive, so lastRow 99 is stored as 100. The row end is widened to 32 bits
    // before adding one, while the column end is computed in int and cast back to 16 bits.
    // ReadDimensions subtracts the one again.
    TRecordBody()
        .DWord(firstRow)
        .DWord(static_cast<uint32_t>(lastRow) + 1)
        .Word(firstCol)
        .Word(static_cast<uint16_t>(lastCol + 1))
        .Word(0)
        .WriteTo(s, rDIMENSIONS);
}

void WriteRow(TXLSStream& s, const std::array<uint8_t, 16>& body) {
    // The caller assembles the 16-byte ROW body, which is written as is, without the size check
    // that WriteTo makes.
    s.WriteRecord(rROW, body.data(), 16);
}

void WriteWindow2(TXLSStream& s, uint16_t options, uint16_t zoomPreview) {
    // Offsets are: options 0, two zero words, dword 64 at 6, zoomPreview at 10, 100 at 12, and a
    // zero dword at 14. ReadWindow2 reads offset 12 into Zoom, and ReadScl also sets Zoom, so
    // whichever of the two is read later decides it.
    TRecordBody()
        .Word(options)
        .Word(0)
        .Word(0)
        .DWord(64)
        .Word(zoomPreview)
        .Word(100)
        .DWord(0)
        .WriteTo(s, rWINDOW2);
}

void WriteScl(TXLSStream& s, uint16_t zoom) {
    // SCL stores the zoom as a fraction over 100: zoom 150 is stored as 150/100, which ReadScl
    // turns back into 150.
    TRecordBody().Word(zoom).Word(100).WriteTo(s, rSCL);
}

void WriteSelection(TXLSStream& s, uint8_t pane, uint16_t row, uint16_t col) {
    // The 15 bytes are: pane number, active row and column, active range index 0, a range count of
    // 1, then that range as first and last row and as first and last column. The range columns are
    // single bytes, so only the column's low byte is kept there.
    TRecordBody()
        .Byte(pane)
        .Word(row)
        .Word(col)
        .Word(0)
        .Word(1)
        .Word(row)
        .Word(row)
        .Byte(static_cast<uint8_t>(col))
        .Byte(static_cast<uint8_t>(col))
        .WriteTo(s, rSELECTION);
}

void WritePaneAndSelections(TXLSStream& s, const TPane& pane) {
    const bool cols = pane.SplitColX > 0, rows = pane.SplitRowY > 0;
    if (!cols && !rows) return;
    const auto top = static_cast<uint16_t>(pane.TopRow), left = static_cast<uint16_t>(pane.LeftCol);
    // The last word is 0 when both axes are split, 1 for a column split only, and 2 for a row
    // split only.
    TRecordBody()
        .Word(static_cast<uint16_t>(pane.SplitColX))
        .Word(static_cast<uint16_t>(pane.SplitRowY))
        .Word(top)
        .Word(left)
        .Word(cols && rows ? 0 : (cols ? 1 : 2))
        .WriteTo(s, rPANE);
    // One SELECTION is written per pane. With both splits, panes 3 to 0 take their active cells at
    // (0,0), (top,0), (0,left) and (top,left).
    if (cols && rows) {
        WriteSelection(s, 3, 0, 0);
        WriteSelection(s, 2, top, 0);
        WriteSelection(s, 1, 0, left);
        WriteSelection(s, 0, top, left);
    } else if (cols) {
        // With a column split only, pane 3 is placed at the top row and pane 1 at the left column.
        WriteSelection(s, 3, top, 0);
        WriteSelection(s, 1, 0, left);
    } else {
        // With a row split only, pane 3 is placed at the origin and pane 2 at the top row.
        WriteSelection(s, 3, 0, 0);
        WriteSelection(s, 2, top, 0);
    }
}

void WriteMergedCells(TXLSStream& s, const TMergedCells& cells, size_t maxRecordSize) {
    // Each range takes 8 bytes after the 2-byte count. With 8224 that is 1027 ranges per record,
    // so 2500 ranges go out as records of 1027, 1027 and 446.
    const int perRecord = static_cast<int>((maxRecordSize - 2) / 8);
    // An empty list writes no MERGEDCELLS record at all.
    for (int first = 0; first < cells.Count(); first += perRecord) {
        const int count = std::min(perRecord, cells.Count() - first);
        TRecordBody body;
        body.Word(static_cast<uint16_t>(count));
        for (int i = first; i < first + count; ++i) {
            const TMergedCell& m = cells.Items(i);
            body.Word(static_cast<uint16_t>(m.Row1))
                .Word(static_cast<uint16_t>(m.Row2))
                .Word(static_cast<uint16_t>(m.Col1))
                .Word(static_cast<uint16_t>(m.Col2));
        }
        // The same maximum is passed to WriteTo, so the size check matches the split.
        body.WriteTo(s, rMERGEDCELLS, maxRecordSize);
    }
}

void WriteHyperlink(TXLSStream& s, const THyperlink& link) {
    const size_t tab = link.Text.find('\t');
    // Text without a TAB writes nothing. Only the first TAB splits, so any later tabs stay in the
    // address.
    if (tab == std::string::npos) return;
    const std::u16string description = Utf8ToUtf16(link.Text.substr(0, tab));
    const std::u16string address = Utf8ToUtf16(link.Text.substr(tab + 1));
    // Two fixed 16-byte tables, written verbatim into the body.
    static const uint8_t stdLink[16] = {0xD0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11,
                                        0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
    static const uint8_t urlMoniker[16] = {0xE0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11,
                                           0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
    // Key holds the column in its low 8 bits and the row above them: Key 0x0305 gives row 3,
    // column 5.
    const auto row = static_cast<uint16_t>(link.Key >> 8), col = static_cast<uint16_t>(link.Key & 255);
    std::string d, a;
    AppendUtf16LE(d, description);
    AppendUtf16LE(a, address);
    // The body is: the one-cell range, the first table, dwords 2 and 0x17 (at offset 28), the
    // description's unit count including a closing zero, its UTF-16LE units and that zero, the
    // second table, the address byte length including its zero, the address units and that zero.
    TRecordBody()
        .Word(row)
        .Word(row)
        .Word(col)
        .Word(col)
        .Bytes(stdLink, 16)
        .DWord(2)
        .DWord(0x17)
        .DWord(static_cast<uint32_t>(description.size() + 1))
        .Bytes(d)
        .Word(0)
        .Bytes(urlMoniker, 16)
        .DWord(static_cast<uint32_t>(address.size() * 2 + 2))
        .Bytes(a)
        .Word(0)
        .WriteTo(s, rHLINK);
}

namespace {
uint16_t Clamp16(uint32_t v) {
    // Values above 0xFFFF become 0xFFFF instead of wrapping: 70000 gives 65535.
    return static_cast<uint16_t>(std::min<uint32_t>(v, 0xFFFF));
}
} // namespace

void ReadDimensions(const TRecordView& r, const TReadContext& c, TSheet& sheet) {
    uint32_t firstRow, rowLimit;
    uint16_t firstCol, colLimit;
    // Only BIFF8's rDIMENSIONS has 32-bit rows. Every other case, rDIMENSIONS2 included, is read
    // as four words.
    if (c.Biff8() && r.Id() == rDIMENSIONS) {
        firstRow = r.DWord(0), rowLimit = r.DWord(4), firstCol = r.Word(8), colLimit = r.Word(10);
    } else {
        firstRow = r.Word(0), rowLimit = r.Word(2), firstCol = r.Word(4), colLimit = r.Word(6);
    }
    sheet.FirstCol = firstCol;
    // The stored ends are exclusive, so one is taken off. An end of 0 gives 0 instead of wrapping,
    // and a row end of 100 gives LastRow 99.
    sheet.LastCol = colLimit > 0 ? colLimit - 1 : 0;
    sheet.FirstRow = Clamp16(firstRow);
    sheet.LastRow = Clamp16(rowLimit > 0 ? rowLimit - 1 : 0);
}

void ReadColInfo(const TRecordView& r, TSheet& sheet) {
    const uint16_t col1 = r.Word(0), col2 = r.Word(2), width = r.Word(4), xf = r.Word(6), options = r.Word(8);
    // Each record appends a new column format, so repeated ranges stay as separate entries.
    TColumnFormat& c = sheet.ColumnFormats.Add();
    c.SetCol1(col1), c.SetCol2(col2), c.SetWidth(width), c.SetFormatIndex(xf);
    c.Hidden = options & 0x0001;
    c.UnknownOptionsFlag = options & 0x0002;
    // Bits 8 to 10 hold the outline level, 0 to 7.
    c.SetOutlineLevel((options >> 8) & 7);
    c.CollapsedOutline = options & 0x1000;
}

void ReadRow(const TRecordView& r, const TReadContext& c, TSheet& sheet) {
    const uint16_t row = r.Word(0), col1 = r.Word(2), col2 = r.Word(4), height = r.Word(6);
    // Offsets 8 to 11 are not read.
    const uint16_t options = r.Word(12), format = r.Word(14);
    // The callback runs only when it is set and the height is not 0x00FF. The row info is appended
    // either way.
    if (c.Book.OnReadRow && height != 0x00FF) c.Book.OnReadRow(row, format, height);
    sheet.AddRowInfo(row, col1, col2, height, options, format);
}

void ReadWindow2(const TRecordView& r, const TReadContext& c, TSheet& sheet) {
    const uint16_t options = r.Word(0);
    const std::pair<uint16_t, TSheetOptionFlag> flags[] = {
        {0x0001, soShowFormulas}, {0x0002, soGridlines}, {0x0004, soRowColHeadings}, {0x0010, soShowZeros}};
    // Each of the four flags is set or cleared from its bit, so these flags are replaced, and
    // other sheet options stay as they were.
    for (const auto& [bit, flag] : flags)
        sheet.Options = (options & bit) ? (sheet.Options | flag) : (sheet.Options & ~flag);
    // This bit can only set a frozen pane. ReadPane changes only ptNone to ptSplit, so a frozen
    // pane survives whichever record comes first.
    if (options & 0x0008) sheet.MutablePane().PaneType = TPaneType::ptFrozen;
    // Each zoom is read only in BIFF8 and only if the record reaches it. A shorter record keeps
    // the present values.
    if (c.Biff8()) {
        if (r.Has(10, 2)) sheet.ZoomPreview = r.Word(10);
        if (r.Has(12, 2)) sheet.Zoom = r.Word(12);
    }
}

void ReadPane(const TRecordView& r, TSheet& sheet) {
    const uint16_t x = r.Word(0), y = r.Word(2), top = r.Word(4), left = r.Word(6);
    sheet.FixedRows = y;
    // FixedCols is a byte, so a split of 300 columns is stored there as 44.
    sheet.FixedCols = static_cast<uint8_t>(x);
    TPane& pane = sheet.MutablePane();
    pane.SplitColX = x, pane.SplitRowY = y, pane.TopRow = top, pane.LeftCol = left;
    if (pane.PaneType == TPaneType::ptNone) pane.PaneType = TPaneType::ptSplit;
}

void ReadSetup(const TRecordView& r, TSheet& sheet) {
    TPrintSettings& p = sheet.PrintSettings;
    // Each field is read only when the record reaches it, so a short record leaves the later
    // settings unchanged. The paper size keeps only its low byte.
    if (r.Has(0, 2)) p.PaperSize = static_cast<TPaperSize>(r.Word(0) & 0xFF);
    if (r.Has(2, 2)) p.ScalingFactor = r.Word(2);
    if (r.Has(4, 2)) p.StartingPage = r.Word(4);
    if (r.Has(10, 2)) {
        const uint16_t options = r.Word(10);
        const std::pair<uint16_t, TPrintSetupOptionFlag> flags[] = {{0x0001, psoLeftToRight},
                                                                    {0x0002, psoPortrait},
                                                                    {0x0008, psoNoColor},
                                                                    {0x0010, psoDraftQuality},
                                                                    {0x0020, psoNotes}};
        // Each of the five flags is set or cleared from its bit; other flags in Options are left
        // as they were.
        for (const auto& [bit, flag] : flags)
            p.Options = (options & bit) ? (p.Options | flag) : (p.Options & ~flag);
    }
    // Only the first resolution word is read.
    if (r.Has(12, 2)) p.Resolution = r.Word(12);
    if (r.Has(16, 8)) p.HeaderMargin = r.Double(16);
    if (r.Has(24, 8)) p.FooterMargin = r.Double(24);
    if (r.Has(32, 2)) p.Copies = r.Word(32);
}

void ReadPagebreaks(const TRecordView& r, const TReadContext& c, TSheet& sheet) {
    TPrintSettings& p = sheet.PrintSettings;
    const bool horizontal = r.Id() == rHORIZONTALPAGEBREAKS;
    // Breaks are appended to those already present. Versions other than BIFF8 and Excel 5.0 add
    // none.
    if (c.Biff8()) {
        // The count is capped by what the body holds at 6 bytes a break: a count of 10 in a
        // 32-byte body yields 5 breaks.
        const size_t count = std::min<size_t>(r.Word(0), (r.Size() - 2) / 6);
        for (size_t i = 0; i < count; ++i) {
            const int at = r.Word(2 + 6 * i) - 1, from = r.Word(4 + 6 * i) - 1, to = r.Word(6 + 6 * i) - 1;
            if (horizontal)
                p.HorizPagebreaks.Add() = THorizPagebreak{at, from, to};
            else
                p.VertPagebreaks.Add() = TVertPagebreak{at, from, to};
        }
    } else if (c.Version == TExcelVersion::xvExcel50) {
        // Here only positions are stored, at 2 bytes each. The range spans columns 0 to 255 or
        // rows 0 to 65535.
        const size_t count = std::min<size_t>(r.Word(0), (r.Size() - 2) / 2);
        for (size_t i = 0; i < count; ++i) {
            const int at = r.Word(2 + 2 * i) - 1;
            if (horizontal)
                p.HorizPagebreaks.Add() = THorizPagebreak{at, 0, 255};
            else
                p.VertPagebreaks.Add() = TVertPagebreak{at, 0, 65535};
        }
    }
}

void ReadHeaderFooter(const TRecordView& r, const TReadContext& c, TSheet& sheet) {
    if (r.Size() == 0) return;
    // BIFF8 stores a 16-bit character count and the characters from offset 2. Older versions store
    // a count byte and 8-bit text from offset 1, decoded through Text8.
    const std::string text =
        c.Biff8() ? ReadUnicodeChars(r, 2, r.Word(0)).Utf8() : c.Text8(r.Bytes(1, r.Byte(0)));
    // Any id other than rHEADER is taken as a footer.
    if (r.Id() == rHEADER)
        sheet.PrintSettings.SetHeader(text);
    else
        sheet.PrintSettings.SetFooter(text);
}

void ReadMergedCells(const TRecordView& r, TSheet& sheet) {
    // The count is capped by the body at 8 bytes a range. The fields are read in the same order
    // WriteMergedCells writes them.
    const size_t count = std::min<size_t>(r.Word(0), (r.Size() - 2) / 8);
    for (size_t i = 0; i < count; ++i) {
        TMergedCell& m = sheet.MergedCells.Add();
        m.Row1 = r.Word(2 + 8 * i), m.Row2 = r.Word(4 + 8 * i);
        m.Col1 = r.Word(6 + 8 * i), m.Col2 = r.Word(8 + 8 * i);
    }
}

namespace {
// count UTF-16 characters at at, the last of which (the closing zero) is dropped.
std::string ZeroEndedUtf16(const TRecordView& r, size_t at, uint64_t count) {
    // count includes the closing zero, so 0 is rejected. The start must lie in the body, and all
    // count units must fit after it. Since count is 64-bit, a large dword cannot overflow this
    // check.
    if (count == 0 || !r.Has(at, 0) || count > (r.Size() - at) / 2) r.RaiseTooShort();
    // Only count - 1 units are taken, low byte first. The final unit is neither read nor checked
    // for zero.
    const auto bytes = r.Bytes(at, 2 * (count - 1));
    std::u16string text(count - 1, u'\0');
    for (size_t i = 0; i + 1 < count; ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return Utf16ToUtf8(text);
}
} // namespace

void ReadHyperlink(const TRecordView& r, TSheet& sheet) {
    const uint16_t row = r.Word(0), col = r.Word(4);
    // The dword at 28 selects the layout. Only 0x03 and 0x17 are handled, and any other value adds
    // no link.
    const uint32_t options = r.DWord(28);
    std::string description, address;
    if (options == 0x03) {
        // The address length at 48 is in bytes and is halved into units; the address also serves
        // as the description.
        const uint32_t bytes = r.DWord(48);
        address = ZeroEndedUtf16(r, 52, bytes / 2);
        description = address;
    } else if (options == 0x17) {
        const uint32_t count = r.DWord(32);
        description = ZeroEndedUtf16(r, 36, count);
        // The address length follows the description and a 16-byte table. A 5-unit description
        // puts it at 36 + 10 + 16 = 62, with the address from 66.
        const size_t at = 36 + 2 * static_cast<size_t>(count) + 16;
        address = ZeroEndedUtf16(r, at + 4, r.DWord(at) / 2);
    } else {
        return;
    }
    // Columns above 255 are dropped, matching the 8 bits WriteHyperlink reads the column from.
    if (col > 255) return;
    // The link is stored as description, TAB, address: the form WriteHyperlink splits.
    sheet.Hyperlinks().push_back({CellKey(col, row), description + '\t' + address});
}

void ReadScl(const TRecordView& r, TSheet& sheet) {
    const uint16_t numerator = r.Word(0), denominator = r.Word(2);
    if (denominator == 0) return;
    // The numerator over the denominator is rounded to a percentage: 3/4 gives 75 and 1/3 gives
    // 33.
    sheet.Zoom = Clamp16(static_cast<uint32_t>(std::lround(numerator * 100.0 / denominator)));
}

void ReadWsBool(const TRecordView& r, TSheet& sheet) {
    const uint16_t word = r.Word(0);
    // The set starts from zero, so the whole set of options is replaced.
    TWorkspaceOptions o = 0;
    if (word & 0x0001) o |= woShowAutoBreaks;
    if (word & 0x0020) o |= woApplyStyles;
    if (word & 0x0040) o |= woRowSumsBelow;
    if (word & 0x0100) o |= woFitToPage;
    if (word & 0x0400) o |= woOutlineSymbols;
    sheet.WorkspaceOptions = o;
}

} // namespace morvane::xls::biff
