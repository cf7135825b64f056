// The wildcard matcher with a pattern and a text from the input (the pattern is the first line):
// it ends quickly on any input, and an escaped text always matches itself.
#include "common/wildcard.h"
#include "fuzz_support.h"

using namespace orvo;

namespace {

// Patterns and texts are file names, paths and search words; the matcher's time grows with
// text × pattern, so inputs beyond this are not what it is meant for.
constexpr size_t kMaxInputBytes = 4096;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInputBytes) {
        return 0;
    }
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf(u'\n');
    const QString pattern = split < 0 ? input : input.left(split);
    const QString text = split < 0 ? QString() : input.mid(split + 1);

    wildcardMatch(text, pattern);
    wildcardMatch(pattern, text);
    fuzz::require(wildcardMatch(text, wildcardEscape(text)),
                  "an escaped text does not match itself");
    fuzz::require(wildcardMatch(text, u"*"), "\"*\" does not match everything");
    fuzz::require(wildcardMatch(text, QStringLiteral("*") + wildcardEscape(text) + u'*'),
                  "a text is not found in itself");
    return 0;
}
