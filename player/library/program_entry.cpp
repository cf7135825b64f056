/*
 * Converts between 1-based track numbers and five-digit program entries: 7 gives "00007", and
 * "00007" with 12 tracks gives index 6. Numbers outside the allowed range give nullopt.
 */
#include "player/library/program_entry.h"

#include "common/list_number.h"

namespace orvo {

std::optional<QString> programEntryFor(int trackNumber) {
    if (trackNumber < 1 || trackNumber > kMaxProgramNumber) {
        return std::nullopt;
    }
    return QStringLiteral("%1").arg(trackNumber, 5, 10, QLatin1Char('0'));
}

std::optional<int> programEntryTrackIndex(QStringView entry, int trackCount) {
    const std::optional<int> number = parseListNumber(entry);
    if (!number || *number < 1 || *number > trackCount) {
        return std::nullopt;
    }
    return *number - 1;
}

}  // namespace orvo
