// Cell notes; see Notes.h.
#include "Notes.h"

#include "XLSUtils.h"

#include <algorithm>

namespace morvane::xls {

// The key is recomputed before DeriveAnchor because DeriveAnchor returns early once AnchorSet is
// true, and the key must still follow the cell.
void TNote::SetCellCol(int col) {
    FCellCol = col;
    FCellKey = morvane::xls::CellKey(FCellCol, FCellRow);
    DeriveAnchor();
}

void TNote::SetCellRow(int row) {
    FCellRow = row;
    FCellKey = morvane::xls::CellKey(FCellCol, FCellRow);
    DeriveAnchor();
}

void TNote::SetNoteHeight(int height) {
    FNoteHeight = height <= 0 ? 1 : height;
    DeriveAnchor();
}

void TNote::DeriveAnchor() {
    // Once AnchorSet is true the box stays where it is, and the cell and height setters then only
    // store their values.
    if (AnchorSet) return;
    // Kept inside the sheet, so a note near its last row or column still has a box there.
    Row1 = std::clamp(FCellRow - 1, 0, MaxRows - 1);
    Col1 = std::clamp(FCellCol + 1, 0, MaxCols - 1);
    // Example: cell column 0, row 0, height 3 gives Row1 0 (clamped from -1), Col1 1, Row2 3 and
    // Col2 3.
    Row2 = std::min(Row1 + FNoteHeight, MaxRows - 1);
    Col2 = std::min(Col1 + 2, MaxCols - 1);
}

void TNote::CopyFrom(const TNote& other) {
    CopyAnchor(other);
    ObjectNumber = other.ObjectNumber;
    Text = other.Text;
}

std::string TNote::WrittenText() const {
    std::string text;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += Text[i];
    }
    // Bytes of 0x80 and above, as in UTF-8 sequences, are not blank. Example: Text {"  a", "b "}
    // joins to "  a\r\nb ", trims to "a\r\nb" and returns "a\nb".
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t first = 0, last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    std::string out;
    out.reserve(last - first);
    for (size_t i = first; i < last; ++i)
        if (text[i] != '\r') out += text[i];
    return out;
}

void TNote::SetTextLines(const std::string& text) {
    Text.clear();
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            Text.push_back(line);
            line.clear();
            // CR LF counts as one break: "a\r\nb\n" gives {"a", "b", ""}, and an empty text gives
            // one empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    Text.push_back(line);
}

} // namespace morvane::xls
