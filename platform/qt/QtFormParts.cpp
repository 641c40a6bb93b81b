/*
 * Turns a report form's descriptions into Qt ones for its windows: a form font becomes a QFont
 * with underline and strike-out carried over, a tool-button image kind becomes a small icon drawn
 * with a painter, and Qt key codes and modifier flags become the form's key and shift state. The
 * functions keep no state of their own and can be called in any order.
 */
#include "platform/qt/QtFormParts.h"

#include "platform/report/RpFonts.h"
#include "platform/report/qt/RpQtRender.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

// The face carries the mapped name with bold and italic only, so underline and strike-out are set
// on the QFont afterwards.
QFont QtFontOf(const TRpFont& font) {
    QFont q = RpQtFont(TRpFontFace{RpMapFontName(font.Name), font.Bold, font.Italic}, font.Size);
    q.setUnderline(font.Underline);
    q.setStrikeOut(font.StrikeOut);
    return q;
}

QIcon QtToolIcon(TRpToolImage image) {
    // None gives an empty QIcon, so no picture is drawn at all.
    if (image == TRpToolImage::None) return {};
    QPixmap pixmap(16, 16);
    // The pixmap starts transparent, so only the strokes and fills below show over the button.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    // The tip sits at (tipX, 8) and the base is a vertical edge at baseX from y 3 to 13;
    // triangle(3, 12) points left for Prior, triangle(13, 4) points right for Next.
    auto triangle = [&p](double tipX, double baseX) {
        QPainterPath path;
        path.moveTo(tipX, 8);
        path.lineTo(baseX, 3);
        path.lineTo(baseX, 13);
        path.closeSubpath();
        p.fillPath(path, QColor(40, 90, 160));
    };
    // A lens of diameter 9 with a handle to (14.5, 14.5); the horizontal bar through the lens
    // centre (6, 6) is a minus, and plus adds the vertical bar.
    auto magnifier = [&p](bool plus) {
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
        p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
        if (plus) p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
    };
    switch (image) {
    case TRpToolImage::Print:
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.fillRect(QRectF(1.5, 6.5, 13, 6), QColor(150, 150, 150));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.fillRect(QRectF(4.5, 10.5, 7, 4), Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    // The bar at x 3 and a left-pointing tip at x 4 touch, so the arrow stops against the bar;
    // Last mirrors this at x 13 and 12.
    case TRpToolImage::First:
        p.drawLine(QPointF(3, 3), QPointF(3, 13));
        triangle(4, 13);
        break;
    case TRpToolImage::Prior:
        triangle(3, 12);
        break;
    case TRpToolImage::Next:
        triangle(13, 4);
        break;
    case TRpToolImage::Last:
        p.drawLine(QPointF(13, 3), QPointF(13, 13));
        triangle(12, 3);
        break;
    case TRpToolImage::ZoomIn:
        magnifier(true);
        break;
    case TRpToolImage::ZoomOut:
        magnifier(false);
        break;
    // Close replaces the grey pen with a red one of width 2 for its cross.
    case TRpToolImage::Close:
        p.setPen(QPen(QColor(170, 30, 30), 2));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case TRpToolImage::None:
        break;
    }
    // Painting is finished before the icon is made from the pixmap, since the painter would
    // otherwise end only after the return expression.
    p.end();
    return QIcon(pixmap);
}

// Return and the keypad's Enter both become Enter; any key not listed becomes Other.
TRpKey RpKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return TRpKey::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TRpKey::Enter;
    case Qt::Key_PageUp:
        return TRpKey::PageUp;
    case Qt::Key_PageDown:
        return TRpKey::PageDown;
    case Qt::Key_Home:
        return TRpKey::Home;
    case Qt::Key_End:
        return TRpKey::End;
    case Qt::Key_Left:
        return TRpKey::Left;
    case Qt::Key_Right:
        return TRpKey::Right;
    case Qt::Key_Up:
        return TRpKey::Up;
    case Qt::Key_Down:
        return TRpKey::Down;
    default:
        return TRpKey::Other;
    }
}

// Each flag is tested on its own; modifiers other than these three are dropped.
TRpShiftState RpShiftOf(Qt::KeyboardModifiers modifiers) {
    TRpShiftState shift;
    shift.Shift = modifiers.testFlag(Qt::ShiftModifier);
    shift.Alt = modifiers.testFlag(Qt::AltModifier);
    shift.Ctrl = modifiers.testFlag(Qt::ControlModifier);
    return shift;
}
