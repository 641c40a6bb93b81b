// TAnchorObject: where an object floating over a sheet sits. Notes, sheet pictures and
// charts are anchored by the cell of their top-left corner and the cell of their
// bottom-right corner, each with an offset inside the cell: 1/1024 of the column's width and
// 1/256 of the row's height. These are the eight values of a drawing's client anchor.
#pragma once

namespace morvane::xls {

class TAnchorObject {
public:
    virtual ~TAnchorObject() = default;

    int Row1 = 0;
    int Col1 = 0;
    int Row1Offset = 0;
    int Col1Offset = 0;
    int Row2 = 0;
    int Col2 = 0;
    int Row2Offset = 0;
    int Col2Offset = 0;
    // The anchor was given (read from a file): the object keeps it instead of deriving it.
    bool AnchorSet = false;

    void CopyAnchor(const TAnchorObject& source) {
        Row1 = source.Row1, Col1 = source.Col1, Row1Offset = source.Row1Offset,
        Col1Offset = source.Col1Offset;
        Row2 = source.Row2, Col2 = source.Col2, Row2Offset = source.Row2Offset,
        Col2Offset = source.Col2Offset;
        AnchorSet = source.AnchorSet;
    }
    void ResetAnchor() { CopyAnchor(TAnchorObject{}); }
};

} // namespace morvane::xls
