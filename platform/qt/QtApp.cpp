#include "platform/qt/QtApp.h"

#include <QApplication>
#include <QFont>

#include <cstdlib>
#include <stdexcept>

namespace {

QGuiApplication* g_app = nullptr;

// Arguments of the application object; they must outlive it.
int g_argc = 1;
char g_name[] = "Morvane";
char g_platformOption[] = "-platform";
char g_offscreen[] = "offscreen";
char* g_argv[] = {g_name, g_platformOption, g_offscreen, nullptr};

// A batch run's standard error may be its transcript: Qt's own messages stay out of it.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) std::abort();
}

} // namespace

QApplication& EnsureQtApplication() {
    if (QCoreApplication* running = QCoreApplication::instance()) {
        if (auto* widgets = qobject_cast<QApplication*>(running)) return *widgets;
        throw std::logic_error("Qt windows need a widget application; a GUI application is running");
    }
    // Kept for the life of the process: tearing Qt down during static destruction is not
    // safe, and the process ends right after the job anyway.
    g_argc = 1;
    auto* app = new QApplication(g_argc, g_argv);
    g_app = app;
    QApplication::setApplicationName("Morvane");
    return *app;
}

QGuiApplication& EnsureOffscreenGuiApplication() {
    if (QCoreApplication* running = QCoreApplication::instance()) {
        if (auto* gui = qobject_cast<QGuiApplication*>(running)) return *gui;
        throw std::logic_error("Report pages need a GUI application; a console application is running");
    }
    qInstallMessageHandler(QuietMessages);
    // The command line's platform wins over QT_QPA_PLATFORM: no display is ever needed.
    g_argc = 3;
    g_app = new QGuiApplication(g_argc, g_argv);
    QGuiApplication::setApplicationName("Morvane");
    return *g_app;
}

bool QtApplicationStarted() {
    return QCoreApplication::instance() != nullptr;
}
