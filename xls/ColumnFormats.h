// Column formats of a sheet: ranges of columns with a width (1/256 of the width of the digit
// zero of the default font; 0 hides the columns), a cell format and outline flags. The
// writer emits one COLINFO record per item, in list order.
#pragma once

#include "ItemList.h"

namespace morvane::xls {

class TColumnFormat {
public:
    int Col1() const { return FCol1; }
    int Col2() const { return FCol2; }
    int Width() const { return FWidth; }
    int FormatIndex() const { return FFormatIndex; }
    int OutlineLevel() const { return FOutlineLevel; }
    // Values outside 0..65535 (outline level 0..16) raise "Invalid value"; the old value stays.
    void SetCol1(int value);
    void SetCol2(int value);
    void SetWidth(int value);
    void SetFormatIndex(int value);
    void SetOutlineLevel(int value);

    bool Hidden = false;
    bool CollapsedOutline = false;
    bool UnknownOptionsFlag = false; // an option bit of the column record carried unchanged

    void Assign(const TColumnFormat& other) { *this = other; }

private:
    int FCol1 = 0;
    int FCol2 = 0;
    int FWidth = 2500;
    int FFormatIndex = 0;
    int FOutlineLevel = 0;
};

class TColumnFormats : public TItemList<TColumnFormat> {
public:
    TColumnFormat& Add() { return Emplace(); }
    // Width of the first item covering col; -1 when none does.
    int GetWidth(int col) const;
};

} // namespace morvane::xls
