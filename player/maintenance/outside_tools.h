#pragma once

#include "player/maintenance/folder_scan.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orvo {

inline const QString kSearchErrorMessage = QStringLiteral("検索エラー");
inline const QString kNotFoundMessage = QStringLiteral("見つかりませんでした。");

// The program that opens a folder or file with the desktop's default handler.
inline const QString kDesktopOpener = QStringLiteral("xdg-open");

// Starts `program` with `arguments`, each passed to it as one argument: no shell reads them.
// Does not wait for the program. Returns whether it could be started.
using ProcessStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

// QProcess::startDetached: the program is looked up on PATH and runs on its own.
bool startDetachedProcess(const QString& program, const QStringList& arguments);

// The folder "OPEN DIR" opens for a track: the text before its last "/" or "\", or "/" for a
// track in the root folder. Empty when the track has no folder part ("x.mp3").
QString folderToOpen(const QString& track);

// The first text file of a scan result: the "*.txt" paths sorted by the whole path without
// regard to case, so «…/cd2/a.txt» comes before «…/readme.txt». Empty when there is none.
QString firstByPath(const QStringList& paths);

// The commands that hand the current track's folder or files to desktop programs: "OPEN DIR",
// "OPEN TEXT" and "OPEN OLR". Every path goes to `kDesktopOpener` as its only argument, so a
// name like «$(touch x)» or «a"; rm -rf ~; "» is only ever a name. A relative path is made
// absolute first, so no name can be taken for an option. Messages for the user (not found,
// search error, nothing to open with) go to `notify`; nothing is waited for.
class OutsideTools {
public:
    using Notify = std::function<void(const QString& message)>;

    explicit OutsideTools(Notify notify, ProcessStarter start = startDetachedProcess);

    // Told every location the "OPEN TEXT" scan looks at (to show progress and let the window
    // handle pending events); optional.
    void setScanProgress(std::function<void(const QString& location)> progress);
    // The most paths the "OPEN TEXT" scan collects before it fails (a seam for tests).
    void setScanLimit(int limit) { scanLimit_ = limit; }

    // "OPEN DIR": opens the track's folder. kNotFoundMessage when the folder does not exist.
    // Nothing for an empty track. Returns whether a program was started.
    bool openFolder(const QString& track);

    // "OPEN TEXT": scans the track's folder and everything below it for "*.txt" and opens
    // firstByPath of what it found. A failed scan tells kSearchErrorMessage (after the scan's own
    // kScanOverflowMessage when it overflowed); an empty result tells kNotFoundMessage.
    bool openText(const QString& track);

    // "OPEN OLR": opens the track's lyric file when it can be opened for reading, else tells
    // kNotFoundMessage.
    bool openLyricFile(const QString& track);

    // Opens one folder or file with the desktop's default handler; tells the user when no
    // handler program can be started.
    bool open(const QString& path);

private:
    Notify notify_;
    ProcessStarter start_;
    std::function<void(const QString&)> progress_;
    int scanLimit_ = kFolderScanLimit;
};

}  // namespace orvo
