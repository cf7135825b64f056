#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class QMimeData;

namespace orvo {

// A track is the full path of a media file. Both "/" and "\" separate folders, so lists
// written on Windows ("D:\Music\Best\01 x.mp3") still group by folder.
bool isPathSeparator(QChar c);

// The text after the last separator; the whole path when there is none.
QString fileNameOf(QStringView path);

// The "CD" of a track: the name of the folder that holds it, i.e. the text between the last
// two separators. Empty when the path has fewer than two separators.
QString cdNameOf(QStringView path);

// The folder of a track: everything before the last separator (no trailing separator).
// Empty when there is no separator ("x.mp3") or the file is in the root ("/x.mp3").
QString folderOf(QStringView path);

// True when both tracks lie directly in the same folder. The comparison ignores case and
// treats "/" and "\" alike; folder names are compared as plain text, never as patterns.
bool inSameFolder(QStringView a, QStringView b);

// Folder names compare without regard to case, as on the original platform.
bool sameCdName(QStringView a, QStringView b);

// The local paths of the files in dropped data, in the order of the drop. Entries that are not
// local files (web addresses) are left out; the paths' types are not tested.
QStringList droppedPaths(const QMimeData& data);

}  // namespace orvo
