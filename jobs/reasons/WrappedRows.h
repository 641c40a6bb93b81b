// Rows of the reason and change forms that grow for long names and sizes. Before a row prints,
// its height is worked out from the lines its labels' captions wrap into at each label's width
// and design size, so that a long text takes more lines of a taller row rather than being drawn
// smaller or cut; the form then moves what lies below the grown line and lengthens its rules.
#pragma once

#include "platform/report/RpText.h"

#include <initializer_list>

// The height, in the form's unit, that a row (or one line of a row) needs for the captions of
// these labels to wrap at their widths in their own fonts, with `gap` clear above and below the
// lines; never less than `designed`.
double WrappedRowHeight(std::initializer_list<const TRpLabel*> labels, double designed, double gap);
