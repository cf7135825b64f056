// The lyric editor's inputs: the head template (head.ini) and a dropped lyric text, loaded with
// and without the head, edited by a sequence of commands taken from the input, saved, and read
// back unchanged.
#include "fuzz_support.h"
#include "lyric_editor/lyric_editor.h"
#include "lyricfile/lyric_file.h"
#include "scripted_media_engine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>

using namespace orvo;

namespace {

// The length is passed explicitly, so zero bytes inside the string are kept.
QByteArray bytesOf(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Applies one command chosen by the input. The position, from 0 to 100000 seconds, is set first,
// so a command that reads the track position sees the chosen value. Afterwards the current line
// must be -1 or a valid index.
void runCommand(FuzzedDataProvider& input, LyricEditor& editor, fuzz::ScriptedMediaEngine& engine) {
    engine.setPosition(input.ConsumeFloatingPointInRange<double>(0, 100000));
    switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
            // The range runs from -2 to size + 1, so selections two below the start and up to two
            // past the end are tried.
            editor.selectLine(input.ConsumeIntegralInRange(-2, int(editor.lines().size()) + 1));
            break;
        case 1:
            editor.stampCurrentLine();
            break;
        case 2:
            editor.blankOutBeforeCurrentLine();
            break;
        case 3:
            editor.blankOutAfterCurrentLine();
            break;
        case 4:
            editor.deleteCurrentLine();
            break;
        case 5:
            editor.setColour(input.ConsumeIntegral<qint32>());
            break;
        // Choice 6 sets a picture name of up to 40 bytes.
        default:
            editor.setPicture(QString::fromStdString(input.ConsumeRandomLengthString(40)));
            break;
    }
    fuzz::require(editor.currentLine() >= -1 && editor.currentLine() < editor.lines().size(),
                  "the current line is outside the lines");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QString folder = fuzz::scratchFolder();
    // The head takes at most 256 bytes and the text at most 2048. Changing the order or sizes of
    // these reads changes what each stored corpus input means.
    const QByteArray head = bytesOf(input.ConsumeRandomLengthString(256));
    const QByteArray text = bytesOf(input.ConsumeRandomLengthString(2048));
    fuzz::writeScratchFile(QStringLiteral("head.ini"), head);
    const QString textPath = fuzz::writeScratchFile(QStringLiteral("words.txt"), text);

    fuzz::ScriptedMediaEngine engine;
    LyricEditor editor(engine, folder);
    // head.ini was just written in the folder, so loadHeadTemplate must give exactly its lines.
    editor.loadHeadTemplate();
    fuzz::require(editor.headLines() == fuzz::linesOf(head), "the head is not head.ini's lines");
    editor.setAddHead(input.ConsumeBool());
    editor.openMedia({QDir(folder).filePath(QStringLiteral("song.mp3"))});
    // openLyricText returns an empty optional on success. A value here counts as a failure.
    fuzz::require(!editor.openLyricText({textPath}).has_value(), "a written text cannot be read");

    // At most 32 commands run, and the loop stops early when the input runs out.
    for (int i = 0; i < 32 && input.remaining_bytes() > 0; ++i) {
        runCommand(input, editor, engine);
    }
    // Nothing is saved when no lines were loaded or all of them were deleted.
    if (editor.lines().isEmpty()) {
        return 0;
    }
    fuzz::require(bool(editor.save()), "the lyric file cannot be saved");
    // The saved file is compared only when the lines survive writeTextLines.
    if (fuzz::rewritesUnchanged(editor.lines())) {
        fuzz::require(loadLyricFile(editor.lyricPath()) == editor.lines(),
                      "the saved lyric file reads back differently");
    }
    fuzz::require(bool(editor.saveHeadTemplate()), "the head template cannot be saved");
    return 0;
}
