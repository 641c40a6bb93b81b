#include "platform/qt/FrontEnd.h"

#include "platform/BatchUi.h"
#include "platform/FrontEndChoice.h"
#include "platform/ProgramFolders.h"
#include "platform/qt/QtSide.h"
#include "platform/report/RpFrontEnd.h"
#include "platform/report/RpMeasurer.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <string>

const TQtSide& LoadQtSide() {
    static std::mutex lock;
    static const TQtSide* side = nullptr;
    std::lock_guard guard(lock);
    if (side) return *side;
    const std::string path = JoinPath(ProgramDir(), QtSideFileName);
    // Never closed: its code runs until the process ends. Its own names stay out of the global
    // scope; it binds to the program's and Qt's.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        // The loader's reason names the file.
        throw std::runtime_error(std::string("Cannot load the program's Qt module: ") + (reason ? reason : path.c_str()));
    }
    using TEntry = const TQtSide* (*)();
    auto entry = reinterpret_cast<TEntry>(dlsym(module, QtSideEntryName));
    const TQtSide* found = entry ? entry() : nullptr;
    if (!found) throw std::runtime_error("The Qt module " + path + " has no entry point " + QtSideEntryName);
    side = found;
    return *side;
}

std::unique_ptr<TUiPort> CreateFrontEnd() {
    switch (ChooseFrontEndKindFromEnvironment()) {
    case TFrontEndKind::Qt:
        return std::unique_ptr<TUiPort>(LoadQtSide().CreateUi());
    case TFrontEndKind::Batch:
        return std::make_unique<TBatchUi>(TBatchSettings::FromEnvironment());
    case TFrontEndKind::NoDisplay:
        break;
    }
    return nullptr;
}

TReportFrontEndInstall::TReportFrontEndInstall(TUiPort& ui) : FUi(ui) {
    if (ui.IsBatch())
        RpSetFrontEndInstaller([this] { Install(); });
    else
        Install();
}

void TReportFrontEndInstall::Install() {
    FFrontEnd.reset(LoadQtSide().CreateReportFrontEnd(FUi));
    FPrevious = RpSetFrontEnd(FFrontEnd.get());
}

TReportFrontEndInstall::~TReportFrontEndInstall() {
    RpSetFrontEndInstaller(nullptr);
    if (!FFrontEnd) return;
    RpSetFrontEnd(FPrevious);
    // Qt's measurer goes while Qt is whole: the libraries the module loaded tear their own
    // state down at exit before the program's statics would.
    RpSetDefaultMeasurer(nullptr);
}

TRgbaImage DecodePictureWithQt(std::span<const std::uint8_t> file) {
    return LoadQtSide().DecodeImage(file);
}
