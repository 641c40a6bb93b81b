// The generated document: pages of drawing operations in points from the page's top left
// corner. The preview, the printer and PDF output all draw from it; nothing in it depends on
// the report that made it.
#pragma once

#include "platform/picture/Picture.h"
#include "platform/report/RpFonts.h"
#include "platform/report/RpTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

struct TRpRect {
    double X = 0, Y = 0, W = 0, H = 0;
    double Right() const { return X + W; }
    double Bottom() const { return Y + H; }
    friend bool operator==(const TRpRect&, const TRpRect&) = default;
};

// A font as drawn: an installed face (already mapped, Hangul runs already split off).
struct TRpDocFont {
    TRpFontFace Face;
    double Size = 9;
    bool Underline = false;
    bool StrikeOut = false;
    TRpColor Color = clBlack;
    using TKey = std::tuple<std::string, bool, bool, double, bool, bool, int>;
    TKey Key() const {
        return {Face.Family,
                Face.Bold,
                Face.Italic,
                Size,
                Underline,
                StrikeOut,
                (Color.R << 16) | (Color.G << 8) | Color.B};
    }
};

// The underline and strike-out of a printed line, drawn once along it from the X of the line's
// first run, across its blanks and its runs in other faces: Font is the text's own face at the
// size drawn, whose underline and strike-out (as its Underline and StrikeOut say) they take.
struct TRpTextDecoration {
    int Font = 0;
    float Width = 0;
};

// A run of text in one font: drawn with its left end at X and its baseline at Y. Width is the
// measured advance. Clip, when set, is the box the run must not leave. Advances, where the layout
// measured them, are each character's (points), which place its glyphs as they were measured.
// Decoration, on a line's first run, draws the line's underline and strike-out; a run without it
// in an underlined or struck-out font has its own.
struct TRpTextOp {
    double X = 0, Y = 0, Width = 0;
    int Font = 0;
    std::string Text;
    std::optional<TRpRect> Clip;
    std::vector<float> Advances;
    std::optional<TRpTextDecoration> Decoration;
};

struct TRpLineOp {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TRpPen Pen;
};

struct TRpRectOp {
    TRpRect Rect;
    std::optional<TRpPen> Pen;    // outline, if any
    std::optional<TRpColor> Fill; // fill, if any
};

// A picture in a box. The page keeps the picture as it was loaded (its file's bytes, shared with
// the report's image control), or, for a JPEG of more than twice the pixels its box takes at
// kRpPictureKeptDpi each way, a JPEG of it reduced to no less than that; whoever draws the page
// decodes it, at the size it draws it.
constexpr double kRpPictureKeptDpi = 150;

struct TRpImageOp {
    TRpRect Rect;
    std::shared_ptr<const TPictureSource> Image;
};

using TRpDrawOp = std::variant<TRpTextOp, TRpLineOp, TRpRectOp, TRpImageOp>;

// One place where a page does not show what its form meant (see RpLayoutCheck.h): the page
// (numbered from 1 in the document), the control or band it concerns, and what is wrong, with
// sizes in the form's unit.
struct TRpLayoutFinding {
    int Page = 0;
    std::string Label;
    std::string What;
    friend bool operator==(const TRpLayoutFinding&, const TRpLayoutFinding&) = default;
};

struct TRpPage {
    double Width = 0, Height = 0; // points
    std::vector<TRpDrawOp> Ops;
    bool Landscape() const { return Width > Height; }
};

class TRpDocument {
public:
    int PageCount() const { return static_cast<int>(FPages.size()); }
    // Pages are numbered from 1.
    const TRpPage& Page(int number) const { return FPages.at(static_cast<std::size_t>(number - 1)); }
    const std::vector<TRpPage>& Pages() const { return FPages; }
    void AddPage(TRpPage page) { FPages.push_back(std::move(page)); }
    void Clear();

    int FontIndex(const TRpDocFont& font);
    const TRpDocFont& Font(int index) const { return FFonts.at(static_cast<std::size_t>(index)); }
    const std::vector<TRpDocFont>& Fonts() const { return FFonts; }

    // The text runs of a page joined in drawing order, a blank between runs on one baseline
    // and a line break between baselines; for tests and diagnostics.
    std::string PageText(int number) const;

    // What the layout check found while the document was generated, in page order.
    const std::vector<TRpLayoutFinding>& LayoutFindings() const { return FLayoutFindings; }
    void AddLayoutFinding(TRpLayoutFinding finding) { FLayoutFindings.push_back(std::move(finding)); }
    // "page P, <label>: <what>", one text per finding.
    std::vector<std::string> LayoutFindingTexts() const;

private:
    std::vector<TRpPage> FPages;
    std::vector<TRpLayoutFinding> FLayoutFindings;
    std::vector<TRpDocFont> FFonts;
    std::map<TRpDocFont::TKey, int> FFontIndex;
};
