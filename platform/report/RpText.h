// Text controls: labels (a caption), page-number labels, memos and rich texts (lines). All
// break lines at CR, LF or CR LF; with WordWrap they also wrap at their width; with Stretch
// they grow downward to their lines, making their band taller, and split across pages at line
// boundaries. A row's text without WordWrap that is too wide for its box first wraps into the
// room around it and shrinks to its floor; one with Stretch grows only past that (see
// RpBandLayout.h).
#pragma once

#include "platform/report/RpControl.h"
#include "platform/report/RpTypes.h"

#include <string>
#include <string_view>
#include <vector>

class TRpTextControl : public TRpControl {
public:
    TRpFont Font;
    TRpAlignment Alignment = TRpAlignment::Left;
    TRpVertAlignment VertAlignment = TRpVertAlignment::Top;
    bool WordWrap = false;
    bool Stretch = false;
    // A value filled from data (a bid name, a company or part name), not a caption the form
    // prints as it stands: outside a row too it may wrap into the lines its field has (two where
    // it has one line and room below) and keeps clear of the band's other texts.
    bool FromData = false;
    bool Transparent = true;
    TRpColor Color = clWhite; // the fill when not transparent

    // The text as it prints on a page of that number, before line breaking.
    virtual std::vector<std::string> SourceLines(int pageNumber) const = 0;

protected:
    explicit TRpTextControl(TRpBand& band);
};

class TRpLabel : public TRpTextControl {
public:
    explicit TRpLabel(TRpBand& band) : TRpTextControl(band) {}
    std::string Caption;
    std::vector<std::string> SourceLines(int pageNumber) const override;
};

// Prints the page number (counting on across the members of a composite) between a prefix
// and a suffix: "Page : " + 3.
class TRpSystemLabel : public TRpLabel {
public:
    explicit TRpSystemLabel(TRpBand& band) : TRpLabel(band) {}
    std::string Prefix;
    std::string Suffix;
    std::vector<std::string> SourceLines(int pageNumber) const override;
};

class TRpMemo : public TRpTextControl {
public:
    explicit TRpMemo(TRpBand& band);
    TRpStrings Lines;
    std::vector<std::string> SourceLines(int pageNumber) const override;
};

// The rich-text box: a memo whose text wraps at its width, with the measuring service that
// handlers use to size their bands.
class TRpRichText : public TRpMemo {
public:
    explicit TRpRichText(TRpBand& band) : TRpMemo(band) {}
    // Height, in the form's unit, that the text takes in this box (its width and font).
    double TextHeight(std::string_view text) const;
    // The lines the text breaks into in this box.
    std::vector<std::string> BreakLines(std::string_view text) const;
};
