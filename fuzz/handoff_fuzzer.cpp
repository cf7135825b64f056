// The hand-off file (file.ini) and what the running player does with a handed-over line: the
// line is taken and the file reset; then the line, as a file name, is applied to a session
// holding a library — as a list or playlist (the rest of the input is its contents) or as a
// media file, with each FileDrop setting.
#include "fuzz_support.h"
#include "player/app/player_session.h"
#include "player/library/handoff_file.h"
#include "player/library/list_files.h"
#include "scripted_media_engine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace orvo;

namespace {

const char* const kFileDrops[] = {"search", "add", "clear", "other"};
constexpr int kLibraryTracks = 12;  // more than 10: a list handed over backs the library up

// The handed-over line as the name of a file inside the hand-off folder.
QString fileNameOf(const QString& line) {
    QString name = line;
    name.remove(u'/');
    name.remove(u'\\');
    name.remove(QChar(0));
    name.truncate(200);
    return name == QStringLiteral(".") || name == QStringLiteral("..") ? QString() : name;
}

QByteArray bytesOf(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    QDir(fuzz::scratchFolder()).mkpath(QStringLiteral("handed"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QString drop = QString::fromLatin1(input.PickValueInArray(kFileDrops));
    const QByteArray handoffBytes = bytesOf(input.ConsumeRandomLengthString(512));
    const QByteArray contents = bytesOf(input.ConsumeRemainingBytesAsString());

    const QString folder = fuzz::scratchFolder();
    fuzz::writeScratchFile(kHandoffFile, handoffBytes);
    HandoffFile file(folder);
    const std::optional<QString> line = file.take();
    fuzz::require(line.has_value(), "the hand-off lock is busy with no other user");
    const QStringList lines = fuzz::linesOf(handoffBytes);
    fuzz::require(*line == (lines.isEmpty() ? QString() : lines.first()),
                  "the taken line is not the file's first line");
    fuzz::require(file.isEmptyLine(), "the hand-off file is not reset");
    fuzz::require(file.take() == QString(), "a taken line is taken again");

    const QString name = fileNameOf(*line);
    if (name.isEmpty()) {
        return 0;
    }
    const QString handed = QDir(folder).filePath(QStringLiteral("handed/") + name);
    {
        QFile media(handed);
        if (media.open(QIODevice::WriteOnly)) {
            media.write(contents);
        }
    }
    fuzz::ScriptedMediaEngine engine;
    PlayerSession session(
        folder, engine, [](const QString&) { return true; }, [](const QString&) { return true; });
    session.settings.FileDrop = drop;
    for (int i = 0; i < kLibraryTracks; ++i) {
        session.tracks.append(QStringLiteral("/music/cd%1/%2.mp3").arg(i / 4).arg(i));
    }
    session.tracks.select(3);
    session.applyHandoff(handed);
    QCoreApplication::processEvents();
    fuzz::require(session.tracks.currentIndex() >= -1 &&
                      session.tracks.currentIndex() < session.tracks.count(),
                  "the current track is outside the list");
    QFile::remove(handed);
    QFile::remove(QDir(folder).filePath(kBackupListFile));
    return 0;
}
