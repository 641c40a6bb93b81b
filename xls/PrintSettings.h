// Page setup of a sheet (paper, scale, margins, header and footer, print titles, manual page
// breaks) and its window pane. The writer turns them into the sheet's SETUP, margin,
// HEADER, FOOTER, page-break, PANE and SELECTION records.
#pragma once

#include "ItemList.h"
#include <cstdint>
#include <functional>
#include <string>

namespace morvane::xls {

// The ordinal is the paper-size number of the SETUP record; the jobs use A4 (9).
using TPaperSize = uint16_t;
inline constexpr TPaperSize psNone = 0, psLetter = 1, psA3 = 8, psA4 = 9, psA5 = 11, psB4 = 12, psB5 = 13;

enum TPrintSetupOptionFlag : uint16_t {
    psoLeftToRight = 0x0001,
    psoPortrait = 0x0002,
    psoNoColor = 0x0004,
    psoDraftQuality = 0x0008,
    psoNotes = 0x0010,
    psoRowColHeading = 0x0020,
    psoGridlines = 0x0040,
    psoHorizCenter = 0x0080,
    psoVertCenter = 0x0100,
};
using TPrintSetupOptions = uint16_t; // a set of TPrintSetupOptionFlag

struct THorizPagebreak {
    int Row = 0, Col1 = 0, Col2 = 255;
};
struct TVertPagebreak {
    int Col = 0, Row1 = 0, Row2 = 65535;
};

template <class T> class TPagebreaks : public TItemList<T> {
public:
    T& Add() { return this->Emplace(); }
};
using THorizPagebreaks = TPagebreaks<THorizPagebreak>;
using TVertPagebreaks = TPagebreaks<TVertPagebreak>;

class TPrintSettings {
public:
    TPaperSize PaperSize = psA4;
    uint16_t ScalingFactor = 100;
    uint16_t StartingPage = 1;
    TPrintSetupOptions Options = psoPortrait;
    double HeaderMargin = 0.0, FooterMargin = 0.0; // inches
    uint16_t Copies = 1;
    // Inches; a negative value means not set (no margin record is written).
    double MarginLeft = -1.0, MarginRight = -1.0, MarginTop = -1.0, MarginBottom = -1.0;
    int Resolution = 600;
    THorizPagebreaks HorizPagebreaks;
    TVertPagebreaks VertPagebreaks;

    const std::string& Header() const { return FHeader; }
    const std::string& Footer() const { return FFooter; }
    // More than 255 characters raise and keep the old text.
    void SetHeader(const std::string& text);
    void SetFooter(const std::string& text);

    // Print titles as "first:last" (-1 for none); an invalid text raises "Invalid value".
    std::string RowsOnEachPage() const;
    std::string ColsOnEachPage() const;
    void SetRowsOnEachPage(const std::string& text);
    void SetColsOnEachPage(const std::string& text);
    int TitleRow1() const { return FTitleRow1; }
    int TitleRow2() const { return FTitleRow2; }
    int TitleCol1() const { return FTitleCol1; }
    int TitleCol2() const { return FTitleCol2; }
    bool HasPrintTitles() const { return FTitleRow1 >= 0 || FTitleCol1 >= 0; }
    // The four values as a read file's print-titles name gives them, without telling the
    // name table (it holds that name already).
    void SetTitles(int row1, int row2, int col1, int col2) {
        FTitleRow1 = row1, FTitleRow2 = row2, FTitleCol1 = col1, FTitleCol2 = col2;
    }
    // Told after a print-title text was assigned (the sheet defines its built-in name).
    std::function<void()> OnTitlesChanged;

    // Start page, orientation, header and footer margins, margins, copies and scaling back to
    // their defaults, page breaks emptied (texts, paper and resolution stay).
    void Reset();

private:
    std::string FHeader, FFooter;
    int FTitleRow1 = -1, FTitleRow2 = -1, FTitleCol1 = -1, FTitleCol2 = -1;
};

enum class TPaneType : uint8_t { ptNone, ptFrozen, ptSplit };

struct TPane {
    TPaneType PaneType = TPaneType::ptNone;
    int SplitColX = 0, SplitRowY = 0, LeftCol = 0, TopRow = 0;
};

} // namespace morvane::xls
