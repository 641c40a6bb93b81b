// The current user's folders as the desktop names them: the home folder and the documents
// folder, where a job writes files the host looks for under the user's documents.
#pragma once

#include <string>

// HOME, else the home folder of the password database; "" when neither names one.
std::string UserHomeDir();

// XDG_DOCUMENTS_DIR of ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs ("$HOME/..." expanded,
// relative entries ignored), else ~/Documents. The folder need not exist.
std::string UserDocumentsDir();
