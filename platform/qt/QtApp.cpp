#include "platform/qt/QtApp.h"

#include <QApplication>
#include <QFont>

namespace {
QApplication* g_app = nullptr;
}

QApplication& EnsureQtApplication() {
    if (!g_app) {
        static int argc = 1;
        static char name[] = "Morvane";
        static char* argv[] = {name, nullptr};
        // Kept for the life of the process: tearing Qt down during static destruction is
        // not safe, and the process ends right after the job anyway.
        g_app = new QApplication(argc, argv);
        QApplication::setApplicationName("Morvane");
    }
    return *g_app;
}

bool QtApplicationStarted() {
    return g_app != nullptr;
}
