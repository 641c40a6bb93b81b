#include "platform/FrontEndChoice.h"

#include <cstdlib>
#include <string_view>

TFrontEndKind ChooseFrontEndKind(const char* morvaneUi, const char* display, const char* waylandDisplay) {
    const std::string_view ui = morvaneUi ? morvaneUi : "";
    if (ui == "qt") return TFrontEndKind::Qt;
    if (ui == "batch") return TFrontEndKind::Batch;
    const bool hasDisplay = (display && *display) || (waylandDisplay && *waylandDisplay);
    return hasDisplay ? TFrontEndKind::Qt : TFrontEndKind::Batch;
}

TFrontEndKind ChooseFrontEndKindFromEnvironment() {
    return ChooseFrontEndKind(std::getenv("MORVANE_UI"), std::getenv("DISPLAY"),
                              std::getenv("WAYLAND_DISPLAY"));
}
