// Playlists of other players (M3U, M3U8, PLS): read as tracks with relative entries resolved,
// and an M3U8 playlist written from them reads back as the same tracks.
#include "fuzz_support.h"
#include "player/library/playlist_file.h"

#include <QDir>

using namespace orvo;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList lines = fuzz::linesOf(bytes);
    const QString folder = fuzz::scratchFolder();
    // Each line is resolved against the scratch folder and against no folder; the results are not
    // checked, so only crashes count here.
    for (const QString& line : lines) {
        playlistEntryPath(line, folder);
        playlistEntryPath(line, QString());
    }
    const QStringList m3u = parseM3u(lines, folder);
    const QStringList pls = parsePls(lines, folder);
    // A file named .m3u must read as parseM3u gives for its lines, and a file named .pls as
    // parsePls gives for its lines.
    fuzz::require(readPlaylist(fuzz::writeScratchFile(QStringLiteral("list.m3u"), bytes)) == m3u,
                  "an M3U file reads differently from its lines");
    fuzz::require(readPlaylist(fuzz::writeScratchFile(QStringLiteral("list.pls"), bytes)) == pls,
                  "a PLS file reads differently from its lines");

    // Each parsed list is written as M3U8 and read back. Empty entries are left out of the
    // expected result, since the written playlist does not give them back.
    for (const QStringList& tracks : {m3u, pls}) {
        if (!fuzz::rewritesUnchanged(tracks)) {
            continue;
        }
        const QString copy = fuzz::writeScratchFile(QStringLiteral("copy.m3u8"), {});
        fuzz::require(bool(writeM3u8Playlist(copy, tracks)), "a playlist cannot be written");
        QStringList expected = tracks;
        expected.removeAll(QString());
        fuzz::require(readPlaylist(copy) == expected, "a written playlist reads back differently");
    }
    return 0;
}
