/*
 * Converts the player's settings between the PlayerSettings struct and the 21-line orvo_p.ini
 * file, and supplies the first-run defaults. toLines and parseSettings rely on the same fixed line
 * order, so a field moved in one must be moved in the other. Reading and writing go through the
 * shared text-file helpers.
 */
#include "player/library/player_settings.h"

#include "common/list_number.h"
#include "common/wildcard.h"

#include <QDir>
#include <QStandardPaths>

namespace orvo {

QString defaultMusicFolder() {
    QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // The standard music location is used only if it exists on disk. Otherwise ~/Music is used if
    // present, and failing that the home folder itself.
    if (!music.isEmpty() && QDir(music).exists()) {
        return music;
    }
    const QString home = QDir::homePath();
    return QDir(home + QStringLiteral("/Music")).exists() ? home + QStringLiteral("/Music") : home;
}

PlayerSettings PlayerSettings::firstRunDefaults() {
    PlayerSettings s;
    const QString music = defaultMusicFolder();
    s.SearchFOLD = music;
    s.CpyFOLD = QDir(music).filePath(QStringLiteral("MY CD"));
    s.AddovlFOLD = QDir::home().filePath(QStringLiteral("mybest.ovl"));
    return s;
}

QStringList PlayerSettings::toLines() const {
    return {
        QString::number(currentIndex),
        QString::number(playMode),
        QString::number(programIndex),
        PicFT,
        QString::number(DefCol),
        MnuLyric,
        MnuTitle,
        SearchFOLD,
        QString::number(volume),
        SearchWORD,
        Mnuscan,
        LW,
        CpyFOLD,
        QString::number(LWTop),
        QString::number(LWLeft),
        QString::number(LWWidth),
        QString::number(LWHeight),
        AddovlFOLD,
        Mnualway,
        FileDrop,
        ADVMODE ? QStringLiteral("True") : QStringLiteral("False"),
    };
}

std::optional<PlayerSettings> parseSettings(const QStringList& lines) {
    if (lines.size() < kSettingsLineCount) {
        return std::nullopt;
    }
    const auto number = [&lines](int line) { return parseListNumber(lines.at(line - 1)); };
    const auto current = number(1), mode = number(2), program = number(3), colour = number(5),
               volume = number(9), top = number(14), left = number(15), width = number(16),
               height = number(17);
    // The program position is only read back in the program modes; elsewhere any text goes.
    if (!current || !mode || !colour || !volume || !top || !left || !width || !height) {
        return std::nullopt;
    }
    PlayerSettings s;
    s.currentIndex = *current;
    s.playMode = *mode;
    s.programIndex = program.value_or(-1);
    s.PicFT = lines.at(3);
    s.DefCol = *colour;
    s.MnuLyric = lines.at(5);
    s.MnuTitle = lines.at(6);
    s.SearchFOLD = lines.at(7);
    // Out-of-range volumes are pulled into -3000..0 instead of rejecting the file: 500 becomes 0
    // and -4000 becomes -3000.
    s.volume = std::clamp(*volume, -3000, 0);
    s.SearchWORD = lines.at(9);
    s.Mnuscan = lines.at(10);
    s.LW = lines.at(11);
    s.CpyFOLD = lines.at(12);
    s.LWTop = *top;
    s.LWLeft = *left;
    s.LWWidth = *width;
    s.LWHeight = *height;
    s.AddovlFOLD = lines.at(17);
    s.Mnualway = lines.at(18);
    s.FileDrop = lines.at(19);
    // Only "True" in any letter case, with or without surrounding spaces, sets the flag; "1" or
    // "yes" read as false.
    s.ADVMODE = lines.at(20).trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    return s;
}

std::optional<QStringList> readSettingsLines(const QString& programFolder) {
    return readTextLines(QDir(programFolder).filePath(kSettingsFile));
}

WriteResult writeSettings(const QString& programFolder, const PlayerSettings& settings) {
    return writeTextLines(QDir(programFolder).filePath(kSettingsFile), settings.toLines());
}

bool captionIsOn(const QString& caption) {
    return wildcardMatch(caption, u"*ON");
}

}  // namespace orvo
