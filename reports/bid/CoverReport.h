// TCoverReport: the page both cover forms print (A4 landscape): a centred bold title, then
// captions with their values: management number, the construction name over two lines, the
// amount in Korean words with the figures below it, the company and its chief. One detail band
// holds it all; each form gives its own measures.
#pragma once

#include "platform/report/RpReport.h"

#include <string>

// Measures of a cover form, in pixels at 96 per inch as the forms were designed.
struct TCoverLayout {
    TRpMargins Margins;
    double BandHeight;
    double TitleTop, TitleHeight, TitleFontSize;
    double CaptionLeft, CaptionWidth, ValueLeft, ValueWidth, RowHeight, FontSize;
    // Tops of the rows: management number, construction name, words (figures one row-and-a-bit
    // below), company, chief.
    double NumberTop, NameTop, WordsTop, FiguresTop, CompanyTop, ChiefTop;
};

class TCoverReport : public TRpReport {
public:
    TRpBand& DetailBand1;
    TRpLabel& rpl_Title;
    TRpLabel& RpLabel8;  // management number
    TRpMemo& RpMemo1;    // construction name, two lines
    TRpLabel& RpLabel10; // amount in words
    TRpLabel& RpLabel13; // amount in figures
    TRpLabel& RpLabel11; // company
    TRpLabel& RpLabel12; // chief

protected:
    TCoverReport(std::string className, const TCoverLayout& layout);
};
