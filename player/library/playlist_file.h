#pragma once

#include "common/text_file.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

// Playlists of other players: "*.m3u", "*.m3u8" (M3U, plain or extended) and "*.pls", case
// ignored.
bool isPlaylistName(const QString& path);
// "*.m3u8", case ignored: the name "SAVE" writes as an extended M3U playlist.
bool isM3u8Name(const QString& path);

// A playlist entry as a track path, or nullopt when it names no local file:
// - "file:" URLs are decoded to local paths (percent escapes as UTF-8; "localhost" or no host
//   gives the plain path, another host "//host/path"; "file:///C:/x" gives "C:/x");
// - other URLs ("http://…", any scheme of two or more characters before "://") are left out,
//   as the media engine plays local files only;
// - absolute paths ("/…", "\…", "C:…") are kept exactly as written, Windows-style included;
// - relative paths are resolved against `folder` (when it is not empty), with "\" read as a
//   folder separator and "." and ".." resolved.
// Blanks around the entry are ignored; a blank entry is nullopt.
std::optional<QString> playlistEntryPath(QStringView entry, const QString& folder);

// The tracks of M3U lines: "#EXTM3U", "#EXTINF:" and every other line starting with "#" are
// comments; blank lines are skipped; every other line is an entry (playlistEntryPath).
QStringList parseM3u(const QStringList& lines, const QString& folder);

// The tracks of PLS lines: the "FileN=" entries (key case ignored) in the order of N, a later
// entry of the same N replacing an earlier one; "TitleN", "LengthN", "NumberOfEntries",
// "Version" and section lines are ignored.
QStringList parsePls(const QStringList& lines, const QString& folder);

// Reads a playlist file: "*.pls" as PLS, anything else as M3U; relative entries are resolved
// against the playlist's own folder. Decoded as every text file (UTF-8 with or without BOM,
// UTF-16 with BOM, else CP932). nullopt when the file cannot be read.
std::optional<QStringList> readPlaylist(const QString& path);

// The tracks of a list file that is not an extended list: a playlist when isPlaylistName says
// so, else a plain list (one track per line, blank lines kept). nullopt when unreadable.
std::optional<QStringList> readTrackListFile(const QString& path);

// Writes an extended M3U playlist: UTF-8 without BOM, "#EXTM3U" and then one track path per
// line as it stands in the list, each line ending in LF; blank entries are left out. An absolute
// path with blanks at either end is written as a "file://" URL so that it reads back whole. The
// file is replaced atomically.
WriteResult writeM3u8Playlist(const QString& path, const QStringList& tracks);

}  // namespace orvo
