// The text decoder every reader goes through: any bytes decode and split into lines that hold
// no line end, and well-formed lines survive being written and read back unchanged.
#include "common/text_file.h"
#include "fuzz_support.h"

using namespace orvo;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = decodeText(fuzz::bytesOf(data, size));
    const QStringList lines = splitLines(text);
    qsizetype characters = 0;
    for (const QString& line : lines) {
        fuzz::require(!line.contains(u'\r') && !line.contains(u'\n'), "a line holds a line end");
        characters += line.size();
    }
    fuzz::require(characters <= text.size(), "lines hold more than the text");
    fuzz::require(lines.size() <= text.size(), "more lines than characters");

    if (fuzz::rewritesUnchanged(lines)) {
        fuzz::require(splitLines(decodeText(encodeLines(lines))) == lines,
                      "lines do not survive a write and a read");
    }
    return 0;
}
