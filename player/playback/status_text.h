#pragma once

#include <QString>

namespace orvo {

// The time display: elapsed "1:05 / 4:05" or remaining "-2:59 / 4:05". Minutes are not padded
// (and may exceed 59); seconds have two digits; both figures are whole seconds rounded down.
QString timeText(double positionSeconds, double durationSeconds, bool remaining);

// Intro scan cuts a track once the playing position, rounded to whole seconds (halves to
// even), is more than 10 seconds into a minute: about ten and a half seconds of each track.
bool introScanCutDue(double positionSeconds);

// "* 3 / 12": the counter with the mark for a track list with unsaved changes.
QString changedCounterText(int index, int count);

}  // namespace orvo
