#include "platform/qt/QtApp.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

QGuiApplication* g_app = nullptr;
QTranslator* g_qtTranslator = nullptr;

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
    InstallQtTranslations(QLocale::system());
    return *app;
}

void InstallQtTranslations(const QLocale& locale) {
    if (g_qtTranslator) {
        QCoreApplication::removeTranslator(g_qtTranslator);
        delete g_qtTranslator;
        g_qtTranslator = nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    QCoreApplication::installTranslator(translator.get());
    g_qtTranslator = translator.release();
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
