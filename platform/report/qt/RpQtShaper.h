// Texts as their fonts shape them, for the texts whose characters do not each map onto a glyph of
// their own: conjoining jamo (composed into the syllable where the face has it), combining marks
// (placed on their base), clusters of several code points, and characters the face lacks (taken
// from the face Qt falls back to, or U+FFFD as "?" where no installed face has it). HarfBuzz shapes
// them; the measurer and the page painter both take their glyphs from here, so what is measured is
// what is drawn. The stored text is never changed: its characters are shaped as they stand.
#pragma once

#include "platform/report/RpFonts.h"

#include <QFont>
#include <QRawFont>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

struct hb_buffer_t;
struct hb_font_t;
struct hb_glyph_info_t;
struct hb_glyph_position_t;

// The pixel size of the faces shapers and measurers keep (a point a pixel on a 72-dpi device):
// Qt keeps the glyph advances of fonts this small in its cache, and unhinted advances scale
// linearly to any size.
constexpr double kRpReferencePixels = 50.0;

// A shaped text; lengths in ems of the face's size.
struct TRpShapedText {
    struct TGlyph {
        quint32 Index = 0;
        std::uint16_t Face = 0; // 0: the face itself; above: one of its fallback faces
        bool Blank = false;     // the glyph of a lone blank, left as a gap (see the page painter)
        std::uint32_t Char = 0; // the first character of its cluster, an index among the text's characters
        float X = 0, Y = 0;     // from the pen position where its cluster starts, y downwards
    };
    std::vector<TGlyph> Glyphs;
    std::vector<std::uint32_t> Ends; // the byte offset after each character
    // The advance from the text's start to the end of each character; a cluster's advance is
    // shared among its characters.
    std::vector<double> Rights;
    double Width() const { return Rights.empty() ? 0 : Rights.back(); }
};

// Where a face draws its underline and strike-out: their middles below the baseline (a
// strike-out's is negative: above) and their thickness, in ems.
struct TRpTextLines {
    double UnderlinePos = 0, UnderlineWidth = 0;
    double StrikeOutPos = 0, StrikeOutWidth = 0;
};

class TRpShaper {
public:
    explicit TRpShaper(const TRpFontFace& face);
    ~TRpShaper();
    TRpShaper(const TRpShaper&) = delete;
    TRpShaper& operator=(const TRpShaper&) = delete;

    // The face at kRpReferencePixels, made at a size where Qt draws a bold face as it is (below
    // 64 pixels it thickens a face lighter than 700 that is asked for bold, which no PDF does).
    const QRawFont& Raw() const { return FFaces.front().Raw; }
    // A face the shaped glyphs name, at kRpReferencePixels.
    QRawFont Face(std::uint16_t index) const;
    const TRpTextLines& Lines() const { return FLines; }
    // Whether Qt takes the face for a regular one made bold: asked for bold, its file does not say
    // it is (NanumMyeongjo's bold). Qt's PDF then draws its glyphs a second time half a line's
    // thickness to the left, and so must every other device to show it as the PDF does.
    bool FakeBold() const { return FFakeBold; }

    // Shapes a UTF-8 text (a malformed byte is U+FFFD, as the layout decodes it) in one pass;
    // safe to call from any thread.
    void Shape(std::string_view text, TRpShapedText& out) const;
    // How many texts it has shaped: a run is shaped once, however many of its boundaries are asked.
    std::size_t ShapedTexts() const;

private:
    struct TFace {
        QRawFont Raw;
        hb_font_t* Font = nullptr;
        double Upem = 1000;
    };
    // A stretch of the shaped buffer's glyphs that belong to one cluster.
    struct TCluster {
        std::uint32_t First, End; // characters
        unsigned Glyph, GlyphEnd;
        int Fallback; // the face to take it from where its own lacks a character, -1 for none
    };
    TFace& AddFace(QRawFont raw) const;
    int FallbackFor(char32_t cp) const;
    bool Has(const TFace& face, char32_t cp) const;
    unsigned Run(hb_buffer_t* buffer, const TFace& face, std::uint32_t from, std::uint32_t to,
                 unsigned script) const;
    void ShapeItem(std::uint32_t from, std::uint32_t to, unsigned script, TRpShapedText& out) const;
    void EmitClusters(hb_buffer_t* buffer, std::uint16_t face, std::uint32_t from, std::uint32_t to,
                      TRpShapedText& out) const;
    void Emit(const TCluster& cluster, const hb_glyph_info_t* infos, const hb_glyph_position_t* positions,
              std::uint16_t face, TRpShapedText& out) const;

    QFont FFont; // to ask Qt which face it falls back to
    TRpTextLines FLines;
    bool FFakeBold = false;
    mutable std::mutex FLock;
    mutable std::deque<TFace> FFaces; // the face's own first; never shrinks
    mutable std::unordered_map<char32_t, int> FFallbacks;
    mutable std::vector<std::uint32_t> FChars; // the text's characters, as HarfBuzz takes them
    mutable std::vector<TCluster> FMissing;
    mutable double FPen = 0; // where the next cluster starts
    mutable std::size_t FShapedTexts = 0;
    hb_buffer_t* FBuffer = nullptr;
    hb_buffer_t* FFallbackBuffer = nullptr;
};

// The shaper of an installed face, made once for the process.
const TRpShaper& RpShaper(const TRpFontFace& face);
