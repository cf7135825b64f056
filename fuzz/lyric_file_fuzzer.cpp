// Lyric files (*.olr): every line classified and its time stamp and colour read, the editor's
// line building applied, and the lyric display worked through the file while a track plays.
#include "fuzz_support.h"
#include "lyricfile/lyric_file.h"
#include "player/lyrics/lyric_display.h"
#include "scripted_media_engine.h"

#include <QDir>

#include <cmath>

using namespace orvo;

namespace {

// A plain line must have markerPosition 0. Any other line splits into a stamp, one marker
// character and the rest, with the marker at positions 1 to 7. For example, a 9-character line
// with a 4-character stamp must have a 4-character rest.
void checkLine(const QString& line) {
    const LyricLine parsed = classifyLyricLine(line);
    if (parsed.kind == LyricLineKind::Plain) {
        fuzz::require(parsed.markerPosition == 0, "a plain line has a marker");
    } else {
        fuzz::require(parsed.markerPosition >= 1 && parsed.markerPosition <= 7,
                      "a marker outside the marker window");
        fuzz::require(parsed.stamp.size() + 1 + parsed.rest.size() == line.size(),
                      "stamp, marker and rest are not the line");
        const std::optional<double> stamp = parseTimeStamp(parsed.stamp);
        // The stamp may fail to read. When it does read, it must be a finite number.
        fuzz::require(!stamp || std::isfinite(*stamp), "a time stamp that is not finite");
        parseColourValue(parsed.rest);
    }
    // Stamping any line, plain or already stamped, must give a Text line whose stamp is exactly
    // "12.3".
    const QString stamped = stampTextLine(line, u"12.3");
    const LyricLine restamped = classifyLyricLine(stamped);
    fuzz::require(restamped.kind == LyricLineKind::Text && restamped.stamp == u"12.3",
                  "a stamped line is not a text line with its stamp");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QStringList lines = fuzz::linesOf(bytes);
    for (const QString& line : lines) {
        checkLine(line);
    }
    // The colour line is set first and the picture line second. The picture line must still end up
    // first and the colour line second, whatever the input's lines were.
    setColourLine(lines, 255);
    setPictureLine(lines, QStringLiteral("p.jpg"));
    fuzz::require(lines.size() >= 2 && lines[0] == u"0:p.jpg" && lines[1] == u"0$255",
                  "the picture and colour lines are not on top");

    fuzz::writeScratchFile(QStringLiteral("song.olr"), bytes);
    fuzz::ScriptedMediaEngine engine;
    int pictures = 0;
    // The picture loader refuses paths ending in bad.jpg and counts the others. The increment
    // makes the comparison true for every accepted path.
    LyricDisplay display(engine, [&pictures](const QString& path) {
        return !path.endsWith(u"bad.jpg") && ++pictures > 0;
    });
    display.setTitleLyric(true);
    // The track is song.mp3 beside the song.olr just written. The display must then hold that
    // file's lines.
    engine.open(QDir(fuzz::scratchFolder()).filePath(QStringLiteral("song.mp3")));
    engine.setPlayState(MediaEngine::Playing);
    display.loadForTrack(engine.fileName());
    fuzz::require(display.lines() == fuzz::linesOf(bytes), "the display holds other lines");
    // Positions run from the start to far beyond the engine's 3600-second duration. The time until
    // the next line must never be negative, and the cursor must stay -1 or inside the lines.
    for (double at : {0.0, 0.5, 3.0, 10.0, 60.0, 600.0, 1e7, 1e300}) {
        engine.setPosition(at);
        display.tick();
        const std::optional<int> ms = display.msUntilNextDue();
        fuzz::require(!ms || *ms >= 0, "a line falls due in the past");
        fuzz::require(display.cursor() >= -1 && display.cursor() < display.lines().size(),
                      "the cursor is outside the lines");
    }
    // These resets, a seek to 5 seconds and a tick while stopped are exercised only for crashes;
    // no property is checked.
    display.resetAtTrackEnd();
    engine.setPosition(5);
    display.resetOnSeek();
    engine.setPlayState(MediaEngine::Stopped);
    display.tick();
    return 0;
}
