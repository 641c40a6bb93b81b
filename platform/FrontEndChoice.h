// Which front end a run uses: MORVANE_UI "qt" or "batch"; without it (or with another value)
// Qt when DISPLAY or WAYLAND_DISPLAY is set, else batch. The command line belongs to the host,
// so the choice is made from the environment.
//
// A display variable can name a server that is not there (a closed session, a stale ssh
// forward); the toolkit would abort the process on it. So the server is reached first: when the
// choice came from the display variables alone, an unreachable display means batch; when
// MORVANE_UI=qt asked for Qt, it means no front end at all (NoDisplay), and the program says so
// and ends.
#pragma once

#include <string>

enum class TFrontEndKind { Qt, Batch, NoDisplay };

// The choice by the variables alone, as if every display named were reachable.
TFrontEndKind ChooseFrontEndKind(const char* morvaneUi, const char* display, const char* waylandDisplay);

// Whether a display server answers at DISPLAY (a local socket, or TCP for a host, waited for
// at most a short while) or WAYLAND_DISPLAY (a socket in runtimeDir unless it is a path).
bool DisplayReachable(const char* display, const char* waylandDisplay, const char* runtimeDir);

// The choice from the environment, the display reached when it matters (a Qt platform plug-in
// other than the X and Wayland ones, QT_QPA_PLATFORM=offscreen for one, needs no display).
TFrontEndKind ChooseFrontEndKindFromEnvironment();

// The line standard error gets when MORVANE_UI=qt finds no display.
std::string NoDisplayMessage();
