// Cell notes: a text attached to one cell, shown in a box near it. The jobs make none;
// notes come from read files and are written back, and the API lets a caller add them.
// A note made through the API derives its box from its cell: one row above it, one column
// to its right, NoteHeight rows high and two columns wide. A note read from a file keeps
// the box the file gives.
#pragma once

#include "AnchorObject.h"
#include "ItemList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::xls {

class TNote : public TAnchorObject {
public:
    explicit TNote(int sequence) : Name("Note " + std::to_string(sequence)) { DeriveAnchor(); }

    int CellCol() const { return FCellCol; }
    int CellRow() const { return FCellRow; }
    void SetCellCol(int col);
    void SetCellRow(int row);
    int NoteHeight() const { return FNoteHeight; }
    // 0 or less is stored as 1.
    void SetNoteHeight(int height);
    uint32_t CellKey() const { return FCellKey; }

    std::string Name;
    // One string per line (UTF-8).
    std::vector<std::string> Text{"Note"};
    bool AlwaysVisible = false;
    // The drawing object's number in the file (read notes); -1 for notes made here.
    int ObjectNumber = -1;
    // A NOTE record is written for the note.
    bool HasNoteRecord = true;

    // The anchor, the object number and the text of another note.
    void CopyFrom(const TNote& other);
    // The text as written: lines joined by line feeds, blanks and control characters trimmed
    // at both ends, carriage returns removed.
    std::string WrittenText() const;
    // Sets Text from a text whose lines are separated by CR, LF or CR LF.
    void SetTextLines(const std::string& text);

private:
    void DeriveAnchor();

    int FCellCol = 0, FCellRow = 0;
    int FNoteHeight = 3;
    uint32_t FCellKey = 0;
};

class TNotes : public TItemList<TNote> {
public:
    TNote& Add() { return Emplace(FSequence++); }
    void Clear() {
        TItemList<TNote>::Clear();
        FSequence = 0;
    }

private:
    int FSequence = 0;
};

} // namespace morvane::xls
