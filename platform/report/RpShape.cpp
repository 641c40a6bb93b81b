#include "platform/report/RpShape.h"

void TRpShape::Assign(const TRpShape& other) {
    SetBounds(other.Left, other.Top, other.Width, other.Height);
    Visible = other.Visible;
    Shape = other.Shape;
    Pen = other.Pen;
    Filled = other.Filled;
    BrushColor = other.BrushColor;
    StretchWithBand = other.StretchWithBand;
}
