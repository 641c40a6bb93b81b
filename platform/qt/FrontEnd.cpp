#include "platform/qt/FrontEnd.h"

#include "platform/BatchUi.h"
#include "platform/FrontEndChoice.h"
#include "platform/qt/BatchReportFrontEnd.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/QtReportFrontEnd.h"
#include "platform/qt/QtUi.h"
#include "platform/report/qt/RpQtMeasurer.h"

std::unique_ptr<TUiPort> CreateFrontEnd() {
    switch (ChooseFrontEndKindFromEnvironment()) {
    case TFrontEndKind::Qt:
        return std::make_unique<TQtUi>();
    case TFrontEndKind::Batch:
        return std::make_unique<TBatchUi>(TBatchSettings::FromEnvironment());
    case TFrontEndKind::NoDisplay:
        break;
    }
    return nullptr;
}

TReportFrontEndInstall::TReportFrontEndInstall(TUiPort& ui) {
    if (auto* batch = dynamic_cast<TBatchUi*>(&ui)) {
        EnsureOffscreenGuiApplication();
        FFrontEnd = std::make_unique<TBatchReportFrontEnd>(*batch);
    } else {
        FFrontEnd = std::make_unique<TQtReportFrontEnd>(ui);
    }
    RpInstallQtMeasurer();
    FPrevious = RpSetFrontEnd(FFrontEnd.get());
}

TReportFrontEndInstall::~TReportFrontEndInstall() {
    RpSetFrontEnd(FPrevious);
}
