/*
 * Computes the values the play-mode and volume keys produce, returning nullopt when the control
 * must keep its current value.
 */
#include "player/shell/key_commands.h"

#include "player/playback/media_engine.h"

namespace orvo {

std::optional<int> nextPlayModeIndex(int current, int count) {
    if (count <= 0) {
        return std::nullopt;
    }
    const int next = current + 1;
    // Example: with count 3 the selection steps 0→1→2→0. A current of -1 gives 0, and any current
    // outside the list also restarts at 0.
    return next >= 0 && next < count ? next : 0;
}

std::optional<int> steppedVolume(int value, int step) {
    // The sum is taken as long long so it cannot overflow an int. Example: -2800 - 500 = -3300 is
    // below the minimum, so the result is nullopt.
    const long long result = static_cast<long long>(value) + step;
    if (result < MediaEngine::kMinVolume || result > MediaEngine::kMaxVolume) {
        return std::nullopt;
    }
    return static_cast<int>(result);
}

}  // namespace orvo
