/*
 * Builds the status strings: the time display, the intro scan cut test and the changed-list
 * counter.
 */
#include "player/playback/status_text.h"

#include <cmath>

namespace orvo {

namespace {

QString minutesAndSeconds(long long seconds) {
    // Example: 125 seconds gives "2:05"; 3725 seconds gives "62:05", because minutes are not
    // wrapped.
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

long long wholeSeconds(double seconds) {
    // NaN, infinite, zero and negative values all count as 0, so a position past the end shows a
    // remaining time of "-0:00".
    return std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
}

}  // namespace

QString timeText(double positionSeconds, double durationSeconds, bool remaining) {
    const QString total = minutesAndSeconds(wholeSeconds(durationSeconds));
    if (remaining) {
        return u'-' + minutesAndSeconds(wholeSeconds(durationSeconds - positionSeconds)) +
               QStringLiteral(" / ") + total;
    }
    return minutesAndSeconds(wholeSeconds(positionSeconds)) + QStringLiteral(" / ") + total;
}

bool introScanCutDue(double positionSeconds) {
    if (!std::isfinite(positionSeconds)) {
        return false;
    }
    const auto rounded = static_cast<long long>(std::nearbyint(positionSeconds));  // to even
    // Example: 70.4 rounds to 70, and 70 % 60 = 10, so the cut is not due yet; 70.6 rounds to 71,
    // so it is due. A negative position leaves a remainder of 0 or less and is never due.
    return rounded % 60 > 10;
}

QString changedCounterText(int index, int count) {
    // index is 0-based and shown 1-based.
    return QStringLiteral("* %1 / %2").arg(index + 1).arg(count);
}

}  // namespace orvo
