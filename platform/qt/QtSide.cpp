// The entry point of the Qt module; see QtSide.h.
#include "platform/qt/QtSide.h"

#include "platform/BatchUi.h"
#include "platform/qt/BatchReportFrontEnd.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/QtImageDecode.h"
#include "platform/qt/QtReportFrontEnd.h"
#include "platform/qt/QtUi.h"
#include "platform/report/qt/RpQtMeasurer.h"

#include <memory>

namespace {

TUiPort* CreateUi() {
    return new TQtUi();
}

TRpFrontEnd* CreateReportFrontEnd(TUiPort& ui) {
    std::unique_ptr<TRpFrontEnd> frontEnd;
    if (auto* batch = dynamic_cast<TBatchUi*>(&ui)) {
        EnsureOffscreenGuiApplication();
        frontEnd = std::make_unique<TBatchReportFrontEnd>(*batch);
    } else {
        frontEnd = std::make_unique<TQtReportFrontEnd>(ui);
    }
    RpInstallQtMeasurer();
    return frontEnd.release();
}

TRgbaImage DecodeImage(std::span<const std::uint8_t> file) {
    // Image format plug-ins are found through the application object: the running one, or
    // for a batch run one on the offscreen platform.
    EnsureOffscreenGuiApplication();
    return DecodeImageWithQt(file);
}

const TQtSide Side{CreateUi, CreateReportFrontEnd, DecodeImage};

} // namespace

extern "C" __attribute__((visibility("default"))) const TQtSide* MorvaneQtSide() {
    return &Side;
}
