// The one place where the Qt application object is started. Every Qt window of the program
// (dialogs, progress window, report preview) calls EnsureQtApplication first; the object is
// created on the first call only. A batch run shows no window but still draws and measures
// report pages with Qt: it starts a GUI application on the offscreen platform instead, which
// needs no display. The object lives until the process ends.
//
// Qt's own texts in the windows (the file dialogs' labels and buttons, the message boxes'
// buttons) follow the desktop's language: the widget application loads Qt's translations for
// the system locale. The program's own texts are shown as the jobs give them.
#pragma once

class QApplication;
class QGuiApplication;
class QLocale;

QApplication& EnsureQtApplication();
// Puts Qt's translations for a locale in place of the ones loaded before (none when Qt has no
// translation for it: Qt's English texts).
void InstallQtTranslations(const QLocale& locale);
// The running application, or a new GUI application on the offscreen platform whose Qt
// messages are kept out of the batch transcript (standard error).
QGuiApplication& EnsureOffscreenGuiApplication();
bool QtApplicationStarted();
