// The version file fetched by "Check new version...": its first line is judged, and only a
// number greater than this build's version counts as newer.
#include "common/text_file.h"
#include "fuzz_support.h"
#include "player/shell/version_check.h"

#include <QRegularExpression>

using namespace orvo;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines = fuzz::linesOf(fuzz::bytesOf(data, size));
    const QString first = lines.isEmpty() ? QString() : lines.first();
    const VersionCheckResult result = judgeVersionLine(first);
    static const QRegularExpression kWholeNumber(QStringLiteral("^[+-]?[0-9]{1,15}$"));
    if (kWholeNumber.match(first.trimmed()).hasMatch()) {
        const qlonglong whole = first.trimmed().toLongLong();
        fuzz::require(result == (whole > kOwnVersion ? VersionCheckResult::NewerPublished
                                                     : VersionCheckResult::UpToDate),
                      "a whole number is judged wrongly");
    }
    const VersionCheckMessage message = versionCheckMessage(result);
    fuzz::require(!message.title.isEmpty() && !message.text.isEmpty(), "an empty message");
    return 0;
}
