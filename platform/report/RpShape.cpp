/*
 * Copies one shape's geometry and drawing settings onto another, and decides from visibility, kind
 * and size whether a shape prints.
 */
#include "platform/report/RpShape.h"

void TRpShape::Assign(const TRpShape& other) {
    SetBounds(other.Left, other.Top, other.Width, other.Height);
    Visible = other.Visible;
    Shape = other.Shape;
    Pen = other.Pen;
    Filled = other.Filled;
    BrushColor = other.BrushColor;
    StretchWithBand = other.StretchWithBand;
    GivesWay = other.GivesWay;
}

bool TRpShape::Shown() const {
    if (!Visible) return false;
    switch (Shape) {
    case TRpShapeKind::HorzLine:
        // A zero-height horizontal line still prints: width 100 with height 0 passes.
        return Width > 0 && Height >= 0;
    case TRpShapeKind::VertLine:
        return Height > 0 && Width >= 0;
    default:
        return Width > 0 && Height > 0;
    }
}
