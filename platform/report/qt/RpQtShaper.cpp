#include "platform/report/qt/RpQtShaper.h"

#include "platform/Utf8.h"
#include "platform/report/qt/RpQtRender.h"

#include <QByteArray>
#include <QGlyphRun>
#include <QTextLayout>

#include <hb-ot.h>
#include <hb.h>

#include <map>
#include <tuple>

namespace {

// Qt thickens a face asked for bold whose file does not say it is bold (NanumMyeongjo's) when it
// makes it below 64 pixels, and keeps that at every size it is scaled to; made larger, the face is
// drawn as its designer drew it at every size.
constexpr int kMadeAtPixels = 256;

// Ligatures are left out, so that a word is drawn with the same glyphs whether or not the text
// around it needs shaping (the simple path draws a glyph a character).
constexpr hb_feature_t kFeatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

// HarfBuzz reads a face's tables as it needs them; Qt hands them over from the font file.
hb_blob_t* TableOf(hb_face_t*, hb_tag_t tag, void* data) {
    const auto& raw = *static_cast<const QRawFont*>(data);
    const char name[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                          static_cast<char>(tag >> 8), static_cast<char>(tag), 0};
    auto* bytes = new QByteArray(raw.fontTable(name));
    return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()), HB_MEMORY_MODE_READONLY,
                          bytes, [](void* p) { delete static_cast<QByteArray*>(p); });
}

bool Neutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

} // namespace

TRpShaper::TRpShaper(const TRpFontFace& face) : FFont(RpQtFont(face, kRpReferencePixels)) {
    FFont.setPixelSize(kMadeAtPixels);
    QRawFont raw = QRawFont::fromFont(FFont);
    raw.setPixelSize(kRpReferencePixels);
    const TFace& own = AddFace(std::move(raw));
    FBuffer = hb_buffer_create();
    FFallbackBuffer = hb_buffer_create();
    const auto metric = [&](hb_ot_metrics_tag_t tag) {
        hb_position_t value = 0;
        hb_ot_metrics_get_position_with_fallback(own.Font, tag, &value);
        return value / own.Upem;
    };
    // The lines' middles where the font's tables put them (as Qt has always drawn its underlines),
    // y downwards.
    FLines.UnderlinePos = -metric(HB_OT_METRICS_TAG_UNDERLINE_OFFSET);
    FLines.UnderlineWidth = metric(HB_OT_METRICS_TAG_UNDERLINE_SIZE);
    FLines.StrikeOutPos = -metric(HB_OT_METRICS_TAG_STRIKEOUT_OFFSET);
    FLines.StrikeOutWidth = metric(HB_OT_METRICS_TAG_STRIKEOUT_SIZE);
    // The font file's own word, as FreeType reads it for Qt: the OS/2 table's selection flags, else
    // the head table's style.
    const QByteArray os2 = own.Raw.fontTable("OS/2"), head = own.Raw.fontTable("head");
    const auto flag = [](const QByteArray& table, int at, int bit) {
        return (static_cast<unsigned char>(table[at]) << 8 | static_cast<unsigned char>(table[at + 1])) & bit;
    };
    FFakeBold =
        face.Bold && (os2.size() >= 64 ? !flag(os2, 62, 0x20) : head.size() >= 46 && !flag(head, 44, 1));
}

TRpShaper::~TRpShaper() {
    hb_buffer_destroy(FBuffer);
    hb_buffer_destroy(FFallbackBuffer);
    for (TFace& face : FFaces)
        hb_font_destroy(face.Font);
}

TRpShaper::TFace& TRpShaper::AddFace(QRawFont raw) const {
    TFace& face = FFaces.emplace_back();
    face.Raw = std::move(raw);
    hb_face_t* tables = hb_face_create_for_tables(TableOf, &face.Raw, nullptr);
    face.Upem = hb_face_get_upem(tables);
    face.Font = hb_font_create(tables); // font units
    hb_face_destroy(tables);
    return face;
}

QRawFont TRpShaper::Face(std::uint16_t index) const {
    std::lock_guard lock(FLock);
    return FFaces.at(index).Raw;
}

bool TRpShaper::Has(const TFace& face, char32_t cp) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(face.Font, cp, &glyph) && glyph != 0;
}

// The face Qt draws a character in that this face lacks (asked once a character): -1 where no
// installed face has it.
int TRpShaper::FallbackFor(char32_t cp) const {
    if (const auto it = FFallbacks.find(cp); it != FFallbacks.end()) return it->second;
    int found = -1;
    QTextLayout layout(QString::fromUcs4(&cp, 1), FFont);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        QRawFont raw = run.rawFont();
        if (!raw.isValid() || !raw.supportsCharacter(cp)) continue;
        for (std::size_t i = 1; i < FFaces.size() && found < 0; ++i)
            if (FFaces[i].Raw.familyName() == raw.familyName() &&
                FFaces[i].Raw.styleName() == raw.styleName())
                found = static_cast<int>(i);
        if (found < 0 && raw.familyName() != FFaces.front().Raw.familyName()) {
            raw.setPixelSize(kRpReferencePixels);
            AddFace(std::move(raw));
            found = static_cast<int>(FFaces.size() - 1);
        }
        break;
    }
    FFallbacks.emplace(cp, found);
    return found;
}

std::size_t TRpShaper::ShapedTexts() const {
    std::lock_guard lock(FLock);
    return FShapedTexts;
}

void TRpShaper::Shape(std::string_view text, TRpShapedText& out) const {
    std::lock_guard lock(FLock);
    ++FShapedTexts;
    out.Glyphs.clear();
    out.Ends.clear();
    FChars.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = NextUtf8Char(text, pos);
        // A malformed byte shows as the replacement character, drawn where a face has it, else as "?".
        if (cp == 0xFFFD && !Has(FFaces.front(), cp) && FallbackFor(cp) < 0) cp = U'?';
        FChars.push_back(cp);
        out.Ends.push_back(static_cast<std::uint32_t>(pos));
    }
    const auto count = static_cast<std::uint32_t>(FChars.size());
    out.Rights.assign(count, 0);
    FPen = 0;
    // Runs of one script each (HarfBuzz's Hangul shaper composes jamo only in a Hangul run);
    // blanks, digits, punctuation and marks go with the run they stand in.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::uint32_t from = 0;
    hb_script_t script = HB_SCRIPT_INVALID;
    for (std::uint32_t i = 0; i < count; ++i) {
        const hb_script_t s = hb_unicode_script(unicode, FChars[i]);
        if (Neutral(s) || s == script) continue;
        if (script != HB_SCRIPT_INVALID) {
            ShapeItem(from, i, script, out);
            from = i;
        }
        script = s;
    }
    if (from < count) ShapeItem(from, count, script == HB_SCRIPT_INVALID ? HB_SCRIPT_COMMON : script, out);
}

unsigned TRpShaper::Run(hb_buffer_t* buffer, const TFace& face, std::uint32_t from, std::uint32_t to,
                        unsigned script) const {
    static hb_language_t korean = hb_language_from_string("ko", -1);
    hb_buffer_clear_contents(buffer);
    // The whole text is given as context, so that a run is shaped as it stands in it; a glyph's
    // cluster is the index of its first character.
    hb_buffer_add_codepoints(buffer, FChars.data(), static_cast<int>(FChars.size()), from,
                             static_cast<int>(to - from));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(script));
    hb_buffer_set_language(buffer, korean);
    hb_shape(face.Font, buffer, kFeatures, std::size(kFeatures));
    return hb_buffer_get_length(buffer);
}

void TRpShaper::ShapeItem(std::uint32_t from, std::uint32_t to, unsigned script, TRpShapedText& out) const {
    const TFace& own = FFaces.front();
    const unsigned n = Run(FBuffer, own, from, to, script);
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(FBuffer, nullptr);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(FBuffer, nullptr);
    // Clusters with a character the face lacks are kept aside and taken from the face Qt falls back
    // to, each stretch of them that falls back to one face shaped again as one.
    FMissing.clear();
    const auto flush = [&] {
        for (std::size_t k = 0; k < FMissing.size();) {
            std::size_t last = k;
            while (last + 1 < FMissing.size() && FMissing[last + 1].Fallback == FMissing[k].Fallback)
                ++last;
            const int fallback = FMissing[k].Fallback;
            if (fallback < 0) {
                // No face has it: the face's own "missing" glyph.
                for (std::size_t j = k; j <= last; ++j)
                    Emit(FMissing[j], infos, positions, 0, out);
            } else {
                Run(FFallbackBuffer, FFaces[static_cast<std::size_t>(fallback)], FMissing[k].First,
                    FMissing[last].End, script);
                EmitClusters(FFallbackBuffer, static_cast<std::uint16_t>(fallback), FMissing[k].First,
                             FMissing[last].End, out);
            }
            k = last + 1;
        }
        FMissing.clear();
    };
    std::uint32_t first = from;
    for (unsigned g = 0; g < n;) {
        TCluster c{first, 0, g, 0, -1};
        bool missing = false;
        for (const unsigned cluster = infos[g].cluster; g < n && infos[g].cluster == cluster; ++g)
            missing = missing || infos[g].codepoint == 0;
        c.GlyphEnd = g;
        c.End = g < n ? infos[g].cluster : to;
        first = c.End;
        if (!missing) {
            flush();
            Emit(c, infos, positions, 0, out);
            continue;
        }
        for (std::uint32_t k = c.First; k < c.End && c.Fallback < 0; ++k)
            if (!Has(own, FChars[k])) c.Fallback = FallbackFor(FChars[k]);
        FMissing.push_back(c);
    }
    flush();
    for (; first < to; ++first) // characters that left no glyph
        out.Rights[first] = FPen;
}

void TRpShaper::EmitClusters(hb_buffer_t* buffer, std::uint16_t face, std::uint32_t from, std::uint32_t to,
                             TRpShapedText& out) const {
    const unsigned n = hb_buffer_get_length(buffer);
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, nullptr);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    std::uint32_t first = from;
    for (unsigned g = 0; g < n;) {
        TCluster c{first, 0, g, 0, -1};
        for (const unsigned cluster = infos[g].cluster; g < n && infos[g].cluster == cluster; ++g) {
        }
        c.GlyphEnd = g;
        c.End = g < n ? infos[g].cluster : to;
        first = c.End;
        Emit(c, infos, positions, face, out);
    }
    for (; first < to; ++first)
        out.Rights[first] = FPen;
}

void TRpShaper::Emit(const TCluster& c, const hb_glyph_info_t* infos, const hb_glyph_position_t* positions,
                     std::uint16_t face, TRpShapedText& out) const {
    const double upem = FFaces[face].Upem;
    const bool blank = c.End == c.First + 1 && FChars[c.First] == U' ';
    double advance = 0;
    for (unsigned g = c.Glyph; g < c.GlyphEnd; ++g) {
        out.Glyphs.push_back({infos[g].codepoint, face, blank, c.First,
                              static_cast<float>((advance + positions[g].x_offset) / upem),
                              static_cast<float>(-positions[g].y_offset / upem)});
        advance += positions[g].x_advance;
    }
    const double width = advance / upem;
    const std::uint32_t chars = c.End - c.First;
    for (std::uint32_t k = c.First; k < c.End; ++k)
        out.Rights[k] = k + 1 == c.End ? FPen + width : FPen + width * (k - c.First + 1) / chars;
    FPen += width;
}

const TRpShaper& RpShaper(const TRpFontFace& face) {
    static std::mutex lock;
    // Kept to the end of the process (never destroyed: the faces must not outlive Qt's font
    // database, which goes before the program's statics).
    static auto* shapers = new std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<TRpShaper>>();
    std::lock_guard guard(lock);
    auto& shaper = (*shapers)[{face.Family, face.Bold, face.Italic}];
    if (!shaper) shaper = std::make_unique<TRpShaper>(face);
    return *shaper;
}
