// What the Qt windows of report forms share: fonts of a form as Qt's, the pictures
// of tool buttons, and Qt's keys and modifiers as a form's.
#pragma once

#include "platform/qt/QtText.h"
#include "platform/report/RpForm.h"

#include <QFont>
#include <QIcon>
#include <QString>

// A form font (Windows name) as the installed font it maps to.
QFont QtFontOf(const TRpFont& font);
// The picture of a tool button, drawn (16 by 16).
QIcon QtToolIcon(TRpToolImage image);
TRpKey RpKeyOf(int qtKey);
TRpShiftState RpShiftOf(Qt::KeyboardModifiers modifiers);
