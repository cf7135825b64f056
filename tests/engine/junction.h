#pragma once

#include <QByteArray>

#include <vector>

namespace orvo::test {

// Interleaved 16-bit PCM, as read from a WAV file.
struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<qint16> samples;

    qint64 frames() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
};

// The PCM data of a 16-bit WAV file; empty when it is not one. A capture cut short may leave
// the data size unset, so the data runs to the end of the file at most.
Pcm readWav(const QByteArray& wav);

// What happened where two consecutive files of one continuous sine meet.
struct Junction {
    qint64 framesAdded = 0;          // captured minus the two files decoded apart; < 0: lost
    qint64 framesDiffering = 0;      // captured frames unlike the joined files (same length only)
    double silenceMs = 0;            // the longest silent stretch near the junction
    double jumpPercent = 0;          // the break in the sine at the junction
    double ownJumpPercent = 0;       // the same in the files decoded apart and joined
    double largestBreakPercent = 0;  // the largest break within 50 ms of the junction
};

// Compares a capture of `first` then `second` played back to back with the two decoded apart
// and joined. The break in the sine is how far a sample leaves the continuation of the two
// before it (x[n+1] - 2cos(w)x[n] + x[n-1]), in percent of the sine's amplitude; the jump is
// the break at the frames where the files meet, silence and the largest break are looked for
// within 50 ms of it (past it by the frames added).
Junction measureJunction(const Pcm& captured, const Pcm& first, const Pcm& second, double toneHz,
                         double amplitude);

}  // namespace orvo::test
