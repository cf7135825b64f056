#pragma once

#include <QString>
#include <QStringList>

namespace orvo {

inline const QString kProductName = QStringLiteral("Orvo Player Kalo");
// The caption with no track; the three blanks are the ticker's gap when it scrolls.
inline const QString kNoTrackCaption = QStringLiteral("Orvo Player Kalo   ");

// Commands that need one selected track, enabled by every track selection.
const QStringList& singleTrackCommands();
// Commands that move between tracks or act on folders; enabled when there are 2+ tracks.
const QStringList& multiTrackCommands();
// Everything the reset to the no-track state disables (both sets above).
QStringList noTrackDisabledCommands();

// "<" + file + "> - " + CD + " - Orvo Player Kalo   ".
QString trackCaption(const QString& fileName, const QString& cdName);
// "3 / 12": the 1-based position over the count; 0 when nothing is selected.
QString counterText(int index, int count);

// Everything that follows from making one track current. The library emits it; the window,
// the engine and the lyric display each apply their part.
struct TrackSelection {
    int index = -1;
    int count = 0;
    QString path;
    QString fileName;              // shown in the status bar and the tray menu
    QString cdName;                // the folder's name: the "CD"
    QString previousCdName;        // the CD of the track selected before
    QString caption;               // the window caption
    QString counterText;           // "3 / 12"
    QString lyricPath;             // where the track's lyric file would be; empty when none can be
    bool movementEnabled = false;  // more than one track: enable multiTrackCommands()
    // Consequences every selection has: the engine opens `path`, the lyric lines are loaded
    // from `lyricPath`, and playback starts once the command that selected it has finished.

    bool cdChanged() const;  // the CD differs from the previous one (case ignored)
};

TrackSelection makeTrackSelection(const QString& path, int index, int count,
                                  const QString& previousCdName);

}  // namespace orvo
