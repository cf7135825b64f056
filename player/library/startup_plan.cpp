/*
 * Decides at start-up where the library comes from. It reads the settings lines, and then either
 * rebuilds the default list from a folder scan (advanced mode) or posts the command line through
 * HandoffFile and derives the list mode from the name's ending.
 */
#include "player/library/startup_plan.h"

#include "common/text_file.h"
#include "common/wildcard.h"
#include "player/library/handoff_file.h"
#include "player/library/list_files.h"
#include "player/library/player_settings.h"
#include "player/library/playlist_file.h"

#include <QDir>

namespace orvo {

namespace {

// Settings lines are counted from 1, so the flag is lines->at(20) and the folder is
// lines->value(7); value() gives an empty folder for a shorter file.
constexpr int kAdvModeLine = 21;
constexpr int kSearchFolderLine = 8;

}  // namespace

QString listModeForCommandLine(const QString& commandLine) {
    // "*ovl" cannot match a name ending in "ovl2": "a.ovl" gives kOvl and "a.ovl2" gives kOvl2.
    if (wildcardMatch(commandLine, u"*ovl")) {
        return list_mode::kOvl;
    }
    if (wildcardMatch(commandLine, u"*ovl2")) {
        return list_mode::kOvl2;
    }
    // A playlist of another player starts like a plain list.
    if (isPlaylistName(commandLine)) {
        return list_mode::kOvl;
    }
    return list_mode::kFile;
}

StartupDecision prepareStartup(const QString& programFolder, const QString& commandLine,
                               const LibraryScanner& scanner) {
    StartupDecision decision;
    const QDir dir(programFolder);
    const std::optional<QStringList> lines = readSettingsLines(programFolder);
    const auto handOff = [&] {
        if (!commandLine.isEmpty()) {
            decision.handedOff = HandoffFile(programFolder).post(commandLine);
        }
    };
    if (!lines) {
        decision.SettingsReadFailed = true;
        handOff();
        return decision;
    }
    decision.settingsLines = *lines;

    const bool advanced =
        lines->size() >= kAdvModeLine &&
        lines->at(kAdvModeLine - 1).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    if (advanced) {
        const QString folder = lines->value(kSearchFolderLine - 1);
        QStringList found;
        // A missing scanner, a failed scan or an empty result leaves the saved list and an empty
        // ListMode, still with no hand-off.
        if (scanner && scanner(folder, &found) && !found.isEmpty()) {
            QStringList list{QStringLiteral("0"), QStringLiteral("0")};
            list += found;
            // The written list is two "0" lines followed by the found paths; a failed write is
            // reported through SettingsReadFailed.
            if (!writeTextLines(dir.filePath(kDefaultListFile), list)) {
                decision.SettingsReadFailed = true;
                return decision;
            }
            decision.ListMode = list_mode::kAdvanced;
        }
        return decision;
    }
    if (!commandLine.isEmpty()) {
        handOff();
        decision.ListMode = listModeForCommandLine(commandLine);
    }
    return decision;
}

}  // namespace orvo
