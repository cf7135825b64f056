#pragma once

#include <QString>

namespace orvo {

// The program folder holds the player's lists, settings, keys and the editor's head file.
// It is the folder named by ORVO_HOME if set; else the executable's folder when it is
// writable and not an installed system folder (/usr/…); else $XDG_DATA_HOME/orvo
// (~/.local/share/orvo). The folder is created if missing.
// All three programs use this rule, so they share their files.
QString programFolder(const QString& executableFolder);

// The same, with the running application's folder (needs a QCoreApplication).
QString programFolder();

// A file in the program folder.
QString programFile(const QString& folder, const QString& name);

}  // namespace orvo
