#include "platform/qt/FrontEnd.h"

#include "platform/BatchUi.h"
#include "platform/FrontEndChoice.h"
#include "platform/qt/QtUi.h"

std::unique_ptr<TUiPort> CreateFrontEnd() {
    if (ChooseFrontEndKindFromEnvironment() == TFrontEndKind::Qt) return std::make_unique<TQtUi>();
    return std::make_unique<TBatchUi>(TBatchSettings::FromEnvironment());
}
