#include "platform/ColumnGrid.h"

#include <algorithm>
#include <stdexcept>

void TColumnGrid::SetColCount(int count) {
    FColumns.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

void TColumnGrid::SetRowCount(int count) {
    FRowCount = count < 0 ? 0 : count;
    // Cells beyond the new count stay readable: a grid shrunk and grown again keeps them,
    // as the grid it stands in for does.
}

int TColumnGrid::ColumnIndex(const std::string& name) const {
    for (std::size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Name == name) return static_cast<int>(i);
    return -1;
}

int TColumnGrid::ColumnByName(const std::string& name) const {
    const int i = ColumnIndex(name);
    if (i < 0) throw std::out_of_range("Column not found: " + name);
    return i;
}

namespace {
// What a cell never written reads as; at namespace scope, so reading it takes no guard check.
const std::string EmptyCell;
} // namespace

const std::string& TColumnGrid::Cell(int col, int row) const {
    const std::string& empty = EmptyCell;
    const int place = Place(col);
    if (place < 0 || row < 0 || static_cast<std::size_t>(row) >= FCells.size()) return empty;
    const auto& r = FCells[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(place) < r.size() ? r[static_cast<std::size_t>(place)] : empty;
}

int TColumnGrid::TakePlace(int col) {
    if (static_cast<std::size_t>(col) >= FPlaces.size()) FPlaces.resize(static_cast<std::size_t>(col) + 1, -1);
    int& place = FPlaces[static_cast<std::size_t>(col)];
    if (place < 0) place = FPlaceCount++;
    return place;
}

void TColumnGrid::SetCell(int col, int row, std::string text) {
    if (col < 0 || row < 0) throw std::out_of_range("Grid cell out of range");
    if (static_cast<std::size_t>(row) >= FCells.size()) FCells.resize(static_cast<std::size_t>(row) + 1);
    int place = Place(col);
    if (place < 0) {
        if (text.empty()) return; // reads as "" already
        place = TakePlace(col);
    }
    const auto at = static_cast<std::size_t>(place);
    auto& r = FCells[static_cast<std::size_t>(row)];
    if (at >= r.size()) {
        if (text.empty()) return;
        r.resize(at + 1);
    }
    r[at] = std::move(text);
}

void TColumnGrid::PlaceColumns(const std::vector<int>& cols) {
    for (int c : cols)
        if (c >= 0) TakePlace(c);
}

void TColumnGrid::HoldRows() {
    // Every column gets its place now: the threads then only touch their own rows.
    for (int c = 0; c < ColCount(); ++c)
        TakePlace(c);
    if (FCells.size() < static_cast<std::size_t>(FRowCount)) FCells.resize(static_cast<std::size_t>(FRowCount));
}

void TColumnGrid::PlaceRows(int first, const std::vector<int>& place) {
    // Checked whole first: a refusal leaves every row where it was.
    std::vector<bool> taken(place.size());
    for (int to : place) {
        if (first < 0 || to < 0 || static_cast<std::size_t>(to) >= place.size() || taken[static_cast<std::size_t>(to)])
            throw std::out_of_range("Grid rows cannot be placed so");
        taken[static_cast<std::size_t>(to)] = true;
    }
    const std::size_t from = static_cast<std::size_t>(first);
    if (FCells.size() < from + place.size()) FCells.resize(from + place.size());
    std::vector<std::vector<std::string>> moved(place.size());
    for (std::size_t i = 0; i < place.size(); ++i)
        moved[static_cast<std::size_t>(place[i])] = std::move(FCells[from + i]);
    std::move(moved.begin(), moved.end(), FCells.begin() + static_cast<std::ptrdiff_t>(from));
}

std::string TColumnGrid::RowText(int row) const {
    std::string out;
    for (int c = 0; c < ColCount(); ++c) {
        if (c > 0) out += "\r\n";
        out += Cell(c, row);
    }
    return out;
}

void TColumnGrid::Clear() {
    FCells.clear();
}
