// The chart substream of an API chart; see ChartRecords.h.
#include "ChartRecords.h"

#include "RecordBody.h"
#include "RecordIds.h"
#include "xls/XLSText.h"
#include "xls/XLSUtils.h"

namespace morvane::xls::biff {

namespace {

// Record numbers of the chart substream that only this file's chart writer uses.
enum ChartRecordId : uint16_t {
    rPRINTSIZE = 0x0033,
    rUNITS = 0x1001,
    rCHART = 0x1002,
    rSERIES = 0x1003,
    rDATAFORMAT = 0x1006,
    rLINEFORMAT = 0x1007,
    rAREAFORMAT = 0x100A,
    rSERIESTEXT = 0x100D,
    rCHARTFORMAT = 0x1014,
    rLEGEND = 0x1015,
    rBAR = 0x1017,
    rLINE = 0x1018,
    rPIE = 0x1019,
    rAREA = 0x101A,
    rAXIS = 0x101D,
    rTICK = 0x101E,
    rVALUERANGE = 0x101F,
    rCATSERRANGE = 0x1020,
    rAXISLINEFORMAT = 0x1021,
    rDEFAULTTEXT = 0x1024,
    rTEXT = 0x1025,
    rFONTX = 0x1026,
    rOBJECTLINK = 0x1027,
    rFRAME = 0x1032,
    rBEGIN = 0x1033,
    rEND = 0x1034,
    rPLOTAREA = 0x1035,
    rCHART3D = 0x103A,
    rRADAR = 0x103E,
    rSURF = 0x103F,
    rRADARAREA = 0x1040,
    rAXISPARENT = 0x1041,
    rSHTPROPS = 0x1044,
    rSERTOCRT = 0x1045,
    rAXESUSED = 0x1046,
    rPOS = 0x104F,
    rAI = 0x1051,
    rCHART3DBARSHAPE = 0x105F,
    rFBI = 0x1060,
    rAXCEXT = 0x1062,
    rPLOTGROWTH = 0x1064,
    rSIINDEX = 0x1065,
};

// Field order is the order of the LINEFORMAT body: the colour dword, then style, weight, options
// and index words.
struct TLine {
    uint32_t Color;
    uint16_t Style, Weight, Options, Index;
};
// Field order is the order of the AREAFORMAT body: two colour dwords, then pattern, options and
// the two colour index words.
struct TArea {
    uint32_t Fore, Back;
    uint16_t Pattern, Options, ForeIndex, BackIndex;
};
// LineA borders the chart frame and the value axis, LineC goes with a series that has its own
// colour, and LineP borders the plot area.
constexpr TLine LineA{0, 0, 0xFFFF, 9, 77}, LineC{0, 0, 0, 0, 8}, LineP{0x808080, 0, 0, 0, 23};
// AreaA fills the chart frame and AreaP fills the plot area.
constexpr TArea AreaA{0xFFFFFF, 0, 1, 1, 78, 77}, AreaP{0xC0C0C0, 0, 1, 0, 22, 79};

// Writes the record shapes the chart layout repeats. It holds a reference to the stream, so the
// stream must outlive it. Each Begin must be matched by an End, and nothing here checks that they
// balance.
class TChartWriter {
public:
    explicit TChartWriter(TXLSStream& s) : S(s) {}

    // A record made of a header with a zero-length body.
    void Empty(uint16_t id) { S.WriteHeader(id, 0); }
    void Word(uint16_t id, uint16_t value) { S.WriteWordRecord(id, value); }
    void Begin() { Empty(rBEGIN); }
    void End() { Empty(rEND); }
    void Line(const TLine& l) {
        TRecordBody().DWord(l.Color).Word(l.Style).Word(l.Weight).Word(l.Options).Word(l.Index).WriteTo(
            S, rLINEFORMAT);
    }
    void Area(const TArea& a) {
        TRecordBody()
            .DWord(a.Fore)
            .DWord(a.Back)
            .Word(a.Pattern)
            .Word(a.Options)
            .Word(a.ForeIndex)
            .Word(a.BackIndex)
            .WriteTo(S, rAREAFORMAT);
    }
    // An AI link record. The token count word is followed by the formula bytes, so empty tokens
    // give a count of 0 and no formula.
    void AI(uint8_t id, uint8_t kind, const std::vector<uint8_t>& tokens = {}) {
        TRecordBody()
            .Byte(id)
            .Byte(kind)
            .Word(0)
            .Word(0)
            .Word(static_cast<uint16_t>(tokens.size()))
            .Bytes(tokens.data(), tokens.size())
            .WriteTo(S, rAI);
    }
    void SeriesText(const std::string& text) {
        // At most 255 characters (16-bit units), as the count byte allows.
        std::u16string units = Utf8ToUtf16(text);
        // After cutting to 255 units, a trailing high surrogate is dropped so no pair is split.
        // For example, a 300-unit text whose units 255 and 256 form a pair keeps 254 units.
        if (units.size() > 255) {
            units.resize(255);
            if (units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
        }
        const std::string marked = MakeMarkedString(Utf16ToUtf8(units), false);
        TRecordBody()
            .Word(0)
            .Byte(static_cast<uint8_t>(MarkedCharCount(marked)))
            .Bytes(marked)
            .WriteTo(S, rSERIESTEXT);
    }
    // The TEXT body is fixed except for y. Callers pass 82 for default texts, the legend and the
    // chart title, and 3600 for the category axis title.
    void Text(uint32_t y) {
        TRecordBody()
            .Byte(2)
            .Byte(2)
            .Word(1)
            .DWord(0)
            .DWord(1643)
            .DWord(y)
            .DWord(714)
            .DWord(397)
            .Word(0x81)
            .Word(77)
            .Word(0x3D20)
            .Word(0)
            .WriteTo(S, rTEXT);
    }
    // A POS record: two words, then x, y, width and height as dwords.
    void Pos(uint16_t a, uint16_t b, uint32_t x, uint32_t y, uint32_t dx, uint32_t dy) {
        TRecordBody().Word(a).Word(b).DWord(x).DWord(y).DWord(dx).DWord(dy).WriteTo(S, rPOS);
    }
    // One fixed TICK body, shared by the category and the value axis.
    void Tick() {
        TRecordBody()
            .Byte(2)
            .Byte(0)
            .Byte(3)
            .Byte(1)
            .DWord(0)
            .Fill(0, 16)
            .Word(0x23)
            .Word(77)
            .Word(0)
            .WriteTo(S, rTICK);
    }
    // A title: its text block with position, font, link (AI id, kind 0 for the axis title and
    // 1 for the chart's) and text, linked to its object.
    void Title(uint32_t y, std::pair<uint32_t, uint32_t> size, uint16_t font, uint8_t id,
               const std::string& text, uint16_t link) {
        Text(y);
        Begin();
        Pos(2, 2, 0, 0, size.first, size.second);
        Word(rFONTX, font);
        AI(id, id == 0 ? 1 : 0);
        SeriesText(text);
        // The link word comes from the caller: 1 for the chart title, 3 for the category axis
        // title.
        TRecordBody().Word(link).Word(0).Word(0).WriteTo(S, rOBJECTLINK);
        End();
    }
    // A FRAME with its border word, then a nested block holding its line and area formats.
    void Frame(uint16_t border, const TLine& line, const TArea& area) {
        TRecordBody().Word(0).Word(border).WriteTo(S, rFRAME);
        Begin();
        Line(line);
        Area(area);
        End();
    }

private:
    TXLSStream& S;
};

// The styles whose type record is followed by a CHART3D record.
bool Is3d(TChartStyle s) {
    return s == TChartStyle::csColumn3d || s == TChartStyle::csBar3d || s == TChartStyle::csLine3d ||
           s == TChartStyle::csPie3d || s == TChartStyle::csArea3d || s == TChartStyle::csSurface3d;
}

// Writes the one chart type record of a style. Each 3D style shares its 2D record, and the caller
// adds CHART3D. A style not listed here writes no type record.
void ChartType(TXLSStream& s, TChartStyle style) {
    switch (style) {
    case TChartStyle::csColumn:
    case TChartStyle::csColumn3d:
        TRecordBody().Word(0).Word(150).Word(0).WriteTo(s, rBAR);
        break;
    case TChartStyle::csBar:
    case TChartStyle::csBar3d:
        // The column record differs from this one only in its last word, 0 instead of 1.
        TRecordBody().Word(0).Word(150).Word(1).WriteTo(s, rBAR);
        break;
    case TChartStyle::csLine:
    case TChartStyle::csLineMark: // a line chart: markers are a line chart's default
    case TChartStyle::csLine3d:
        s.WriteWordRecord(rLINE, 0);
        break;
    case TChartStyle::csPie:
    case TChartStyle::csPie3d:
        TRecordBody().Word(0).Word(0).Word(1).WriteTo(s, rPIE);
        break;
    case TChartStyle::csArea:
    case TChartStyle::csArea3d:
        s.WriteWordRecord(rAREA, 0);
        break;
    case TChartStyle::csSurface:
    case TChartStyle::csSurface3d:
        s.WriteWordRecord(rSURF, 1);
        break;
    case TChartStyle::csRadar:
        s.WriteWordRecord(rRADAR, 0);
        break;
    case TChartStyle::csRadarArea:
        s.WriteWordRecord(rRADARAREA, 0);
        break;
    }
}

} // namespace

// Records are written in one fixed order. The chart block opened by the Begin below is closed by
// the last End before DIMENSIONS, and every nested block closes inside it.
void WriteChartRecords(TXLSStream& s, const TXLSChart& chart, const TChartFonts& fonts) {
    TChartWriter w(s);
    w.Empty(rHEADER);
    w.Empty(rFOOTER);
    w.Word(rHCENTER, 0);
    w.Word(rVCENTER, 0);
    TRecordBody()
        .Word(0)
        .Word(18)
        .Word(1)
        .Word(1)
        .Word(1)
        .Word(3)
        .Word(0)
        .Word(2208)
        .Double(0.0)
        .Double(0.0)
        .Word(1)
        .WriteTo(s, rSETUP);
    w.Word(rPRINTSIZE, 3);
    // Three FBI records: for the title, the axis title and the text font, in that order, each with
    // its font number from fonts.
    TRecordBody().Word(0x1635).Word(0x111C).Word(240).Word(0).Word(fonts.Title).WriteTo(s, rFBI);
    TRecordBody().Word(0x1635).Word(0x111C).Word(200).Word(1).Word(fonts.AxisTitle).WriteTo(s, rFBI);
    TRecordBody().Word(0x1635).Word(0x111C).Word(200).Word(0).Word(fonts.Text).WriteTo(s, rFBI);
    w.Word(rPROTECT, 0);
    w.Word(rUNITS, 0);
    TRecordBody()
        .Word(0xF000)
        .Word(0)
        .Word(0)
        .Word(0)
        .Word(0xFFE8)
        .Word(0xEF)
        .Word(0x7FD0)
        .Word(0xB2)
        .WriteTo(s, rCHART);
    w.Begin();
    TRecordBody().Word(1).Word(1).WriteTo(s, rSCL);
    TRecordBody().DWord(0x10000).DWord(0x10000).WriteTo(s, rPLOTGROWTH);
    w.Frame(2, LineA, AreaA);

    // One SERIES block per series. It holds the AI links numbered 0 to 3, then a DATAFORMAT block,
    // then SERTOCRT.
    for (int i = 0; i < chart.Series.Count(); ++i) {
        const TChartSerie& serie = chart.Series.Items(i);
        TRecordBody().Word(1).Word(1).Word(13).Word(13).Word(1).Word(0).WriteTo(s, rSERIES);
        w.Begin();
        w.AI(0, 1);
        // AI 0 is written for every series, but SERIESTEXT only when the series has a name.
        if (!serie.SerieName.empty()) w.SeriesText(serie.SerieName);
        w.AI(1, 2, serie.AreaTokens());
        // Categories are linked by their tokens when the series has any; otherwise AI 2 is written
        // with kind 0 and no formula.
        if (!serie.CategoryTokens().empty())
            w.AI(2, 2, serie.CategoryTokens());
        else
            w.AI(2, 0);
        w.AI(3, 1);
        const auto index = static_cast<uint16_t>(i);
        // The series number goes into both index words, so series numbers wrap past 65535.
        TRecordBody().Word(0xFFFF).Word(index).Word(index).Word(0).WriteTo(s, rDATAFORMAT);
        w.Begin();
        w.Word(rCHART3DBARSHAPE, 0);
        // Only a series with a set colour gets line and area formats, with serie.Color as the fore
        // colour index. Otherwise the block holds just the bar shape record.
        if (serie.Color != xcAutomatic) {
            w.Line(LineC);
            w.Area({0xA0A0A0, 0x909090, 1, 0, serie.Color, 8});
        }
        w.End();
        w.Word(rSERTOCRT, 0);
        w.End();
    }

    TRecordBody().Word(10).Byte(0).Byte(0).WriteTo(s, rSHTPROPS);
    // Two DEFAULTTEXT blocks: kind 2 with the text font and kind 3 with the axis title font.
    const std::pair<uint16_t, uint16_t> defaults[] = {{2, fonts.Text}, {3, fonts.AxisTitle}};
    for (const auto& [kind, font] : defaults) {
        w.Word(rDEFAULTTEXT, kind);
        w.Text(82);
        w.Begin();
        w.Pos(2, 2, 0, 0, 0, 0);
        w.Word(rFONTX, font);
        w.AI(0, 1);
        w.End();
    }
    w.Word(rAXESUSED, 1);
    // The AXISPARENT block opened next stays open through the axes, the plot area and the chart
    // format, and is closed by the End marked "axis parent".
    TRecordBody().Word(0).DWord(490).DWord(895).DWord(2606).DWord(2456).WriteTo(s, rAXISPARENT);
    w.Begin();
    w.Pos(2, 2, 129, 719, 2968, 3105);
    // Category axis.
    TRecordBody().Word(0).Fill(0, 16).WriteTo(s, rAXIS);
    w.Begin();
    TRecordBody().Word(1).Word(1).Word(1).Word(1).WriteTo(s, rCATSERRANGE);
    TRecordBody().Word(0).Word(0).Word(1).Word(0).Word(1).Word(0).Word(0).Word(0).Word(0xEF).WriteTo(s,
                                                                                                     rAXCEXT);
    w.Tick();
    w.End();
    // Value axis.
    TRecordBody().Word(1).Fill(0, 16).WriteTo(s, rAXIS);
    w.Begin();
    TRecordBody().Double(0).Double(0).Double(0).Double(0).Double(0).Word(0x1F).WriteTo(s, rVALUERANGE);
    w.Tick();
    w.Word(rAXISLINEFORMAT, 1);
    w.Line(LineA);
    w.End();
    // The category axis title is written inside the axis parent, and only when it is set.
    if (!chart.CategoryTitle.empty()) w.Title(3600, {41, 21}, fonts.AxisTitle, 2, chart.CategoryTitle, 3);
    w.Empty(rPLOTAREA);
    w.Frame(3, LineP, AreaP);
    const bool pie = chart.Style == TChartStyle::csPie || chart.Style == TChartStyle::csPie3d;
    // The word after the 16 zero bytes is 1 only for the two pie styles.
    TRecordBody().Fill(0, 16).Word(pie ? 1 : 0).Word(0).WriteTo(s, rCHARTFORMAT);
    w.Begin();
    ChartType(s, chart.Style);
    if (Is3d(chart.Style))
        TRecordBody().Word(20).Word(15).Word(30).Word(100).Word(100).Word(150).Word(21).WriteTo(s, rCHART3D);
    // The legend block is written only when the legend is included. Its placement byte is the enum
    // value of chart.Legend.Placement.
    if (chart.Legend.Include) {
        TRecordBody()
            .DWord(3239)
            .DWord(1947)
            .DWord(710)
            .DWord(333)
            .Byte(static_cast<uint8_t>(chart.Legend.Placement))
            .Byte(1)
            .Word(0x1F)
            .WriteTo(s, rLEGEND);
        w.Begin();
        w.Pos(5, 2, 3239, 1947, 0, 0);
        w.Text(82);
        w.Begin();
        w.Pos(2, 2, 0, 0, 0, 0);
        w.AI(0, 1);
        w.End();
        w.End();
    }
    w.End(); // chart format
    w.End(); // axis parent
    // The chart title follows the closed axis parent but stays inside the chart block.
    if (!chart.Title.empty()) w.Title(82, {52, 22}, fonts.Title, 0, chart.Title, 1);
    w.End(); // chart
    TRecordBody().DWord(0).DWord(13).Word(0).Word(1).Word(0).WriteTo(s, rDIMENSIONS);
    for (uint16_t i : {1, 2, 3})
        w.Word(rSIINDEX, i);
}

} // namespace morvane::xls::biff
