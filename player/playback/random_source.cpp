/*
 * Turns uniform draws in [0, 1) into indices and provides a Mersenne Twister source seeded from
 * the steady clock.
 */
#include "player/playback/random_source.h"

#include <algorithm>
#include <chrono>

namespace orvo {

int RandomSource::below(int n) {
    // Example: n = 5 and next() = 0.73 give 3.65, truncated to 3.
    const int drawn = static_cast<int>(n * next());
    return std::clamp(drawn, 0, n - 1);  // guards a generator that returns 1.0
}

ClockSeededRandom::ClockSeededRandom()
    : engine_(
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
}

double ClockSeededRandom::next() {
    return uniform_(engine_);
}

}  // namespace orvo
