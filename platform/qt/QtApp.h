// The one place where the Qt application object is started. Every Qt window of the program
// (dialogs, progress window, report preview) calls EnsureQtApplication first; the object is
// created on the first call only. A batch run shows no window but still draws and measures
// report pages with Qt: it starts a GUI application on the offscreen platform instead, which
// needs no display. The object lives until the process ends.
#pragma once

class QApplication;
class QGuiApplication;

QApplication& EnsureQtApplication();
// The running application, or a new GUI application on the offscreen platform whose Qt
// messages are kept out of the batch transcript (standard error).
QGuiApplication& EnsureOffscreenGuiApplication();
bool QtApplicationStarted();
