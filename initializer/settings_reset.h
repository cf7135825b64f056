#pragma once

#include "player/library/list_files.h"
#include "player/library/player_settings.h"
#include "player/shell/key_bindings.h"

#include <QString>
#include <QStringList>

namespace orvo {

// The player's files the reset deletes from the program folder, in this order. The libraries
// default.ovl2 and backup.ovl2 and the skins are kept.
inline const QStringList kResetFiles = {
    QStringLiteral("default.ovl"), kSettingsFile, kProgramFile, kKeyBindingsFile, kHandoffFile,
};

struct ResetResult {
    bool ok = false;
    QStringList deleted;  // the names deleted, in order
    QString failedFile;   // the first name that could not be deleted (locked, read-only folder)
};

// Deletes kResetFiles from `programFolder` in order and stops at the first one that cannot be
// deleted (a missing file is already reset and passed over): the files before it are gone, it
// and those after it remain. Without orvo_p.ini the next player start takes its first-run path.
ResetResult resetPlayerSettings(const QString& programFolder);

// Starts the player `orvo_p` found in `playerFolder`, with `workingFolder` as its current
// folder and no arguments, without waiting for it. False when it could not be started.
bool startPlayer(const QString& playerFolder, const QString& workingFolder);

}  // namespace orvo
