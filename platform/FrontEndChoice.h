// Which front end a run uses: MORVANE_UI "qt" or "batch"; without it (or with another value)
// Qt when DISPLAY or WAYLAND_DISPLAY is set, else batch. The command line belongs to the host,
// so the choice is made from the environment.
#pragma once

enum class TFrontEndKind { Qt, Batch };

TFrontEndKind ChooseFrontEndKind(const char* morvaneUi, const char* display, const char* waylandDisplay);
TFrontEndKind ChooseFrontEndKindFromEnvironment();
