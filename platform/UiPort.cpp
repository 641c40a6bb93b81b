/*
 * ShowMessage's plain box is captioned with whatever ApplicationTitle returns.
 */
#include "platform/UiPort.h"

#include "platform/ProgramFolders.h"

void TUiPort::ShowMessage(const std::string& text) {
    ShowMessageBox(TMessageKind::Plain, ApplicationTitle(), text);
}
