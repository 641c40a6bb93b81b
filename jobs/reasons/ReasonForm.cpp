// The plain forms of the reason documents (see ReasonForm.h).
#include "jobs/reasons/ReasonForm.h"

#include "reports/bid/u_frm_Preview.h"

// Every form shares the 1/120-inch units, portrait orientation and the 9-point default font. Only
// the margins and caption differ per form.
TReasonForm::TReasonForm(const char* className, std::string caption, TRpMargins margins)
    : Caption(std::move(caption)), RpReport1(className) {
    RpReport1.Units = kUnits;
    RpReport1.Margins = margins;
    RpReport1.Orientation = TRpOrientation::Portrait;
    RpReport1.Font = TRpFont{.Name = "굴림체", .Size = 9};
    RpReport1.OnPreview = [this](TRpPrinter& sender) { RpReport1Preview(sender); };
}

void TReasonForm::RpReport1Preview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}

// The label is inset kReasonCellPad on the left and right and 1 unit top and bottom, so its text
// stays off the rectangle's rules. For example, a 152 × 26 cell at x = 0 gets a 144 × 24 label at
// x = 4. The label is returned so callers can restyle it.
TRpLabel& TReasonForm::AddCell(TRpBand& band, std::string name, double left, double top, double width,
                               double height, std::string caption, TRpAlignment alignment, bool bold,
                               bool shaded) {
    TRpShape& box = band.AddShape(name + "_Box", TRpShapeKind::Rectangle, left, top, width, height);
    if (shaded) {
        box.Filled = true;
        // Shaded cells fill the rectangle light grey behind the label.
        box.BrushColor = clLightGrey;
    }
    TRpLabel& label = band.AddLabel(std::move(name), left + kReasonCellPad, top + 1, width - 2 * kReasonCellPad,
                                    height - 2, std::move(caption));
    label.Alignment = alignment;
    label.VertAlignment = TRpVertAlignment::Center;
    label.Font.Bold = bold;
    return label;
}

void TReasonForm::StyleTitles(TRpLabel& title, TRpLabel& estimateGJ, double estimateGJSize) {
    title.Alignment = TRpAlignment::Center;
    // Bold and underline are set together in a single chained assignment.
    title.Font.Bold = title.Font.Underline = true;
    title.Font.Size = 14;
    estimateGJ.Font.Bold = true;
    estimateGJ.Font.Size = estimateGJSize;
}

void TReasonForm::StyleRowTitle(TRpLabel& title) {
    title.Font.Bold = true;
    // The label must be opaque for its grey Color to fill behind the text.
    title.Transparent = false;
    title.Color = clLightGrey;
    title.VertAlignment = TRpVertAlignment::Center;
}
