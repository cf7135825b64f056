// LRC files: parsed into timed lines in order and converted to lyric lines that the lyric
// file's own reader takes as text lines with their times.
#include "fuzz_support.h"
#include "lyricfile/lrc_file.h"
#include "lyricfile/lyric_file.h"

#include <QDir>

using namespace orvo;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QList<LrcLine> timed = parseLrc(fuzz::linesOf(bytes));
    for (qsizetype i = 0; i < timed.size(); ++i) {
        fuzz::require(timed[i].ms >= 0, "a line before the start");
        fuzz::require(i == 0 || timed[i - 1].ms <= timed[i].ms, "lines out of order");
    }
    const QStringList lyric = lrcToLyricLines(timed);
    fuzz::require(lyric.size() <= timed.size(), "more lyric lines than timed lines");
    for (const QString& line : lyric) {
        const LyricLine parsed = classifyLyricLine(line);
        fuzz::require(parsed.kind == LyricLineKind::Text, "a converted line is not a text line");
        const std::optional<double> seconds = parseTimeStamp(parsed.stamp);
        fuzz::require(seconds && *seconds >= 0, "a converted stamp does not read");
    }

    // A track with an LRC file and no lyric file shows the converted lines.
    fuzz::writeScratchFile(QStringLiteral("song.lrc"), bytes);
    const std::optional<QStringList> shown =
        loadTimedLyrics(QDir(fuzz::scratchFolder()).filePath(QStringLiteral("song.mp3")));
    fuzz::require(shown && *shown == lyric, "the track shows other lines than its LRC file");
    return 0;
}
