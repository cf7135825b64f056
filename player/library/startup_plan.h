#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orvo {

// Where the library comes from at this start (`ListMode`): "" the saved default.ovl2, "ovl" a
// plain list named on the command line, "ovl2" an extended list, "file" a media file,
// "advanced" a fresh scan just written to default.ovl2.
namespace list_mode {
inline const QString kNormal;
inline const QString kOvl = QStringLiteral("ovl");
inline const QString kOvl2 = QStringLiteral("ovl2");
inline const QString kFile = QStringLiteral("file");
inline const QString kAdvanced = QStringLiteral("advanced");
}  // namespace list_mode

// "ovl" when the command line ends in "ovl" or names a playlist (.m3u, .m3u8, .pls), "ovl2"
// when it ends in "ovl2", else "file" (case ignored; the whole command line is one file name).
QString listModeForCommandLine(const QString& commandLine);

struct StartupDecision {
    QString ListMode;
    bool SettingsReadFailed = false;
    QStringList settingsLines;  // the lines of orvo_p.ini as read
    bool handedOff = false;     // the command line was written to file.ini
};

// Finds the media files of a folder tree for the advanced start-up mode (full paths).
// Returns false when the scan could not complete.
using LibraryScanner = std::function<bool(const QString& folder, QStringList* found)>;

// What the start-up window does before the main window opens: reads orvo_p.ini; in the
// advanced mode rebuilds default.ovl2 from a scan of the search folder (the command line is
// then not handed over); otherwise writes a non-empty command line to file.ini and decides
// the ListMode from it. Unreadable settings set SettingsReadFailed (first run); a command
// line is still handed over then, so a file opened on a first start is not lost.
StartupDecision prepareStartup(const QString& programFolder, const QString& commandLine,
                               const LibraryScanner& scanner);

}  // namespace orvo
