/*
 * Reads 16-bit WAV data into Pcm and measures how two sine clips meet in a capture. readWav walks
 * the RIFF chunks, taking channels and rate from "fmt " and samples from "data". measureJunction
 * joins the two separately decoded files as a reference and compares length and samples. Around
 * the frame where the first file ends, longestSilence looks for a drop to near zero and
 * largestBreak for a departure from the sine's recurrence.
 */
#include "engine/junction.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvo::test {

namespace {

// The largest break in the sine among frames [from, to) of the first channel.
double largestBreak(const Pcm& pcm, qint64 from, qint64 to, double toneHz) {
    // For an unbroken sine, x[n+1] = 2cos(w)x[n] − x[n−1], so the residual is zero. At 440 Hz and
    // 44100 Hz, w ≈ 0.0627 and 2cos(w) ≈ 1.996.
    const double twoCos = 2 * std::cos(2 * std::numbers::pi * toneHz / pcm.rate);
    const auto at = [&pcm](qint64 frame) { return double(pcm.samples[frame * pcm.channels]); };
    double largest = 0;
    // n starts at 1 and n+1 stays below both `to` and the frame count, so both neighbours are in
    // range. For [junction−1, junction+2), only n = junction−1 and n = junction are checked.
    for (qint64 n = std::max<qint64>(1, from); n + 1 < std::min(to, pcm.frames()); ++n) {
        largest = std::max(largest, std::abs(at(n + 1) - twoCos * at(n) + at(n - 1)));
    }
    return largest;
}

// The longest run of frames whose every channel stays within `threshold` of zero; a single
// frame is the sine's own zero crossing and does not count.
qint64 longestSilence(const Pcm& pcm, qint64 from, qint64 to, double threshold) {
    qint64 longest = 0;
    qint64 run = 0;
    for (qint64 n = std::max<qint64>(0, from); n < std::min(to, pcm.frames()); ++n) {
        bool silent = true;
        for (int c = 0; c < pcm.channels; ++c) {
            silent = silent && std::abs(pcm.samples[n * pcm.channels + c]) <= threshold;
        }
        // Any channel above the threshold resets the run.
        run = silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // A run of one frame reports 0, while a run of two reports 2.
    return longest > 1 ? longest : 0;
}

}  // namespace

Pcm readWav(const QByteArray& wav) {
    Pcm pcm;
    // Skips the 12-byte RIFF header without checking it.
    qsizetype offset = 12;
    while (offset + 8 <= wav.size()) {
        const QByteArray id = wav.mid(offset, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + offset + 4);
        const qsizetype start = offset + 8;
        // Bits per sample are not read, so the samples are taken as 16-bit. The size must cover
        // the 16 bytes read.
        if (id == "fmt " && start + 16 <= wav.size()) {
            pcm.channels = qFromLittleEndian<quint16>(wav.constData() + start + 2);
            pcm.rate = static_cast<int>(qFromLittleEndian<quint32>(wav.constData() + start + 4));
        } else if (id == "data") {
            // The chunk is clipped at the file's end, and an odd trailing byte is dropped.
            const qsizetype end = std::min<qsizetype>(wav.size(), start + qsizetype(size));
            for (qsizetype i = start; i + 2 <= end; i += 2) {
                pcm.samples.push_back(qFromLittleEndian<qint16>(wav.constData() + i));
            }
            // Returns at the first data chunk. If data came before fmt, channels stay 0 and
            // frames() is 0.
            return pcm;
        }
        // RIFF chunks are padded to an even size.
        offset = start + qsizetype(size) + (size & 1);
    }
    return pcm;
}

Junction measureJunction(const Pcm& captured, const Pcm& first, const Pcm& second, double toneHz,
                         double amplitude) {
    Junction j;
    // The reference takes first's channels and rate. Second's samples are appended as they are.
    Pcm joined = first;
    joined.samples.insert(joined.samples.end(), second.samples.begin(), second.samples.end());
    j.framesAdded = captured.frames() - joined.frames();
    // Samples are compared index by index, so only equal lengths are compared. A frame counts once
    // however many of its channels differ.
    if (j.framesAdded == 0) {
        for (qint64 n = 0; n < joined.frames(); ++n) {
            for (int c = 0; c < joined.channels; ++c) {
                const qint64 i = n * joined.channels + c;
                if (captured.samples[i] != joined.samples[i]) {
                    ++j.framesDiffering;
                    break;
                }
            }
        }
    }
    const double fullScale = amplitude * 32767;
    const qint64 junction = first.frames();
    // 50 ms: 2205 frames at 44100 Hz.
    const qint64 window = captured.rate / 20;
    // A gap moves the junction later in the capture; the window reaches past it.
    const qint64 capturedEnd = junction + window + std::max<qint64>(0, j.framesAdded);
    j.silenceMs =
        1000.0 *
        double(longestSilence(captured, junction - window, capturedEnd, fullScale * 0.005)) /
        captured.rate;
    j.jumpPercent = 100 * largestBreak(captured, junction - 1, junction + 2, toneHz) / fullScale;
    // The same measure on the joined reference, so a break already present where the files were
    // cut can be told apart from one made in playback.
    j.ownJumpPercent = 100 * largestBreak(joined, junction - 1, junction + 2, toneHz) / fullScale;
    j.largestBreakPercent =
        100 * largestBreak(captured, junction - window, capturedEnd, toneHz) / fullScale;
    return j;
}

}  // namespace orvo::test
