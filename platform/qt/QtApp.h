// The one place where the Qt application object is started. Every Qt window of the program
// (dialogs, progress window, report preview) calls EnsureQtApplication first; the object is
// created on the first call only, so a batch run never starts Qt at all. It lives until the
// process ends.
#pragma once

class QApplication;

QApplication& EnsureQtApplication();
bool QtApplicationStarted();
