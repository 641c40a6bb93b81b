// Worksheet setting records; see SheetRecords.h.
#include "SheetRecords.h"

#include "RecordBody.h"

#include "RecordIds.h"
#include "xls/XLSText.h"
#include "xls/XLSUtils.h"
#include <algorithm>

namespace morvane::xls::biff {

void WriteDelta(TXLSStream& s, double delta) {
    TRecordBody().Double(delta).WriteTo(s, rDELTA);
}

void WriteGuts(TXLSStream& s, const std::array<uint16_t, 4>& guts) {
    TRecordBody().Word(guts[0]).Word(guts[1]).Word(guts[2]).Word(guts[3]).WriteTo(s, rGUTS);
}

void WriteDefaultRowHeight(TXLSStream& s, uint16_t height) {
    if (height > 0)
        TRecordBody().Word(1).Word(height).WriteTo(s, rDEFAULTROWHEIGHT);
    else
        TRecordBody().Word(0).Word(255).WriteTo(s, rDEFAULTROWHEIGHT);
}

void WriteWsBool(TXLSStream& s, TWorkspaceOptions o) {
    uint16_t word = 0;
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
    body.Word(static_cast<uint16_t>(breaks.Count()));
    for (const auto& b : breaks)
        for (int value : fields(b))
            body.Word(static_cast<uint16_t>(value + 1));
    body.WriteTo(s, id);
}
} // namespace

void WritePagebreaks(TXLSStream& s, const THorizPagebreaks& breaks) {
    WriteBreaks(s, rHORIZONTALPAGEBREAKS, breaks, [](const THorizPagebreak& b) {
        return std::array<int, 3>{b.Row, b.Col1, b.Col2};
    });
}

void WritePagebreaks(TXLSStream& s, const TVertPagebreaks& breaks) {
    WriteBreaks(s, rVERTICALPAGEBREAKS, breaks, [](const TVertPagebreak& b) {
        return std::array<int, 3>{b.Col, b.Row1, b.Row2};
    });
}

void WriteHeaderFooter(TXLSStream& s, uint16_t id, const std::string& text, bool wideSwitch) {
    TRecordBody body;
    if (!text.empty()) {
        const std::string marked = MakeMarkedString(text, wideSwitch);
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
    TRecordBody()
        .DWord(firstRow)
        .DWord(static_cast<uint32_t>(lastRow) + 1)
        .Word(firstCol)
        .Word(static_cast<uint16_t>(lastCol + 1))
        .Word(0)
        .WriteTo(s, rDIMENSIONS);
}

void WriteRow(TXLSStream& s, const std::array<uint8_t, 16>& body) {
    s.WriteRecord(rROW, body.data(), 16);
}

void WriteWindow2(TXLSStream& s, uint16_t options, uint16_t zoomPreview) {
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
    TRecordBody().Word(zoom).Word(100).WriteTo(s, rSCL);
}

void WriteSelection(TXLSStream& s, uint8_t pane, uint16_t row, uint16_t col) {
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
    TRecordBody()
        .Word(static_cast<uint16_t>(pane.SplitColX))
        .Word(static_cast<uint16_t>(pane.SplitRowY))
        .Word(top)
        .Word(left)
        .Word(cols && rows ? 0 : (cols ? 1 : 2))
        .WriteTo(s, rPANE);
    if (cols && rows) {
        WriteSelection(s, 3, 0, 0);
        WriteSelection(s, 2, top, 0);
        WriteSelection(s, 1, 0, left);
        WriteSelection(s, 0, top, left);
    } else if (cols) {
        WriteSelection(s, 3, top, 0);
        WriteSelection(s, 1, 0, left);
    } else {
        WriteSelection(s, 3, 0, 0);
        WriteSelection(s, 2, top, 0);
    }
}

void WriteMergedCells(TXLSStream& s, const TMergedCells& cells, size_t maxRecordSize) {
    const int perRecord = static_cast<int>((maxRecordSize - 2) / 8);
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
        body.WriteTo(s, rMERGEDCELLS, maxRecordSize);
    }
}

void WriteHyperlink(TXLSStream& s, const THyperlink& link) {
    const size_t tab = link.Text.find('\t');
    if (tab == std::string::npos) return;
    const std::u16string description = Utf8ToUtf16(link.Text.substr(0, tab));
    const std::u16string address = Utf8ToUtf16(link.Text.substr(tab + 1));
    static const uint8_t stdLink[16] = {0xD0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11,
                                        0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
    static const uint8_t urlMoniker[16] = {0xE0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11,
                                           0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
    const auto row = static_cast<uint16_t>(link.Key >> 8), col = static_cast<uint16_t>(link.Key & 255);
    std::string d, a;
    AppendUtf16LE(d, description);
    AppendUtf16LE(a, address);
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

} // namespace morvane::xls::biff
