/*
 * Holds the pages, a table of fonts with no duplicates, and the layout findings. FontIndex gives
 * stable indices that text ops refer to. PageText reads a page back by sorting its text runs into
 * reading order.
 */
#include "platform/report/RpDocument.h"

#include <algorithm>
#include <cmath>

void TRpDocument::Clear() {
    FPages.clear();
    FFonts.clear();
    FFontIndex.clear();
    FLayoutFindings.clear();
}

std::vector<std::string> TRpDocument::LayoutFindingTexts() const {
    std::vector<std::string> texts;
    for (const TRpLayoutFinding& f : FLayoutFindings)
        texts.push_back("page " + std::to_string(f.Page) + ", " + f.Label + ": " + f.What);
    return texts;
}

int TRpDocument::FontIndex(const TRpDocFont& font) {
    // The key covers family, weight, slant, size, decorations and packed RGB, so an equal font
    // returns its first index. A new font takes the next slot; for example, the third distinct
    // font gets 2.
    auto [it, added] = FFontIndex.try_emplace(font.Key(), static_cast<int>(FFonts.size()));
    if (added) FFonts.push_back(font);
    return it->second;
}

std::string TRpDocument::PageText(int number) const {
    std::vector<const TRpTextOp*> runs;
    for (const TRpDrawOp& op : Page(number).Ops)
        if (const auto* text = std::get_if<TRpTextOp>(&op)) runs.push_back(text);
    // Runs whose baselines differ by no more than 0.01 pt count as one line and sort by X.
    // stable_sort keeps drawing order for equal keys.
    std::stable_sort(runs.begin(), runs.end(), [](const TRpTextOp* a, const TRpTextOp* b) {
        if (std::abs(a->Y - b->Y) > 0.01) return a->Y < b->Y;
        return a->X < b->X;
    });
    std::string out;
    const TRpTextOp* previous = nullptr;
    for (const TRpTextOp* run : runs) {
        if (previous && std::abs(previous->Y - run->Y) > 0.01)
            out += "\n";
        else if (previous && std::abs(previous->X + previous->Width - run->X) > 0.01)
            out += " "; // a gap; touching runs are one text split by font
        out += run->Text;
        previous = run;
    }
    return out;
}
