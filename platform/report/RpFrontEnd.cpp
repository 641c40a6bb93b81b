#include "platform/report/RpFrontEnd.h"

#include <stdexcept>

namespace {
TRpFrontEnd* gFrontEnd = nullptr;
}

TRpFrontEnd* RpSetFrontEnd(TRpFrontEnd* frontEnd) {
    TRpFrontEnd* previous = gFrontEnd;
    gFrontEnd = frontEnd;
    return previous;
}

TRpFrontEnd& RpFrontEnd() {
    if (!gFrontEnd) throw std::logic_error("Report pack: no preview or print front end installed");
    return *gFrontEnd;
}
