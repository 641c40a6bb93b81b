// The plain forms of the reason documents: each is an ordinary form holding one report component
// RpReport1, named after the form's class (the class names the batch output). The job creates a
// form per document, sets its fields and labels, previews or prints RpReport1 and frees the form
// before the next document.
//
// Geometry: these forms are laid out in design units of 1/120 inch. At that scale the body of an
// A4 page between the margins holds the 809-unit line the reason texts are broken at, so a text
// broken there prints on exactly those lines.
#pragma once

#include "platform/report/RpReport.h"

#include <string>

class TReasonForm {
public:
    TReasonForm(const TReasonForm&) = delete;
    TReasonForm& operator=(const TReasonForm&) = delete;
    virtual ~TReasonForm() = default;

    std::string Caption; // the form's caption
    TRpReport RpReport1;

    static constexpr TRpUnits kUnits = TRpUnits::PerInchOf(120);
    // Pixels of the original design (96 per inch) in this form's units.
    static constexpr double Px(double pixels) { return pixels * 120.0 / 96.0; }

protected:
    TReasonForm(const char* className, std::string caption, TRpMargins margins);

    // The preview handler of every form: the program's preview window on the report's printer.
    void RpReport1Preview(TRpPrinter& Sender);

    // The document title (centred, bold, underlined, 14 points) and the review-group line under
    // it (bold, in the given size).
    static void StyleTitles(TRpLabel& title, TRpLabel& estimateGJ, double estimateGJSize);
    // The title of a titled row (a reason section, a plan document's row): bold on light grey.
    static void StyleRowTitle(TRpLabel& title);
    // A ruled table cell: a rectangle and, inside it, a label (vertically centred).
    TRpLabel& AddCell(TRpBand& band, std::string name, double left, double top, double width, double height,
                      std::string caption = {}, TRpAlignment alignment = TRpAlignment::Center, bool bold = false,
                      bool shaded = false);
};

inline constexpr double kReasonCellPad = 4; // units between a cell's rule and its text
