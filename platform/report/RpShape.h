// TRpShape: rectangles and rules. Lines are drawn through the middle of the box (horizontal
// and vertical lines) or along its edges (top-and-bottom, left-and-right rules). A shape that
// stretches with its band takes the band's printed height (vertical rules of a table row).
#pragma once

#include "platform/report/RpControl.h"
#include "platform/report/RpTypes.h"

enum class TRpShapeKind { Rectangle, HorzLine, VertLine, TopAndBottom, LeftAndRight };

class TRpShape : public TRpControl {
public:
    explicit TRpShape(TRpBand& band) : TRpControl(band) {}
    TRpShapeKind Shape = TRpShapeKind::Rectangle;
    TRpPen Pen;
    bool Filled = false;
    TRpColor BrushColor = clWhite;
    bool StretchWithBand = false;
    // A horizontal line dividing the lines of a row (the design line from the changed one): a
    // text of the line above it that needs more room than its line has takes the room below it
    // too, where nothing prints below it in the text's column; the line is then left out across
    // that column, between the vertical rules around the text.
    bool GivesWay = false;

    // Copies everything but the band and the name.
    void Assign(const TRpShape& other);
    // A horizontal line needs only its width and a vertical one its height.
    bool Shown() const override;
};
