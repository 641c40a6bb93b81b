// The program's Qt side (its windows, the drawing and measuring of report pages, picture
// decoding) is a module of its own, morvane-qt.so beside the program, loaded the first time a
// run needs it: a batch job that makes no report never loads Qt and the libraries it brings,
// which were most of a short job's start. The module resolves the program's own functions
// against the executable, which exports them.
#pragma once

#include "platform/picture/RgbaImage.h"

#include <cstdint>
#include <span>

class TUiPort;
class TRpFrontEnd;

struct TQtSide {
    // The Qt front end of the UI port (the display is known to answer).
    TUiPort* (*CreateUi)();
    // The report front end of a run's UI port (Qt windows; for a batch UI port, PDF files drawn
    // on the offscreen platform), with Qt's measurer installed as the reports' default.
    TRpFrontEnd* (*CreateReportFrontEnd)(TUiPort& ui);
    // A picture file's first image; empty when Qt cannot read it.
    TRgbaImage (*DecodeImage)(std::span<const std::uint8_t> file);
};

inline constexpr const char* QtSideFileName = "morvane-qt.so";
inline constexpr const char* QtSideEntryName = "MorvaneQtSide";

// The module's one entry point.
extern "C" const TQtSide* MorvaneQtSide();

// Loads the module beside the program the first time (later calls return the same side).
// Throws std::runtime_error naming the file and the loader's reason when it cannot.
const TQtSide& LoadQtSide();
