#pragma once

#include <optional>

namespace orvo {

// The two key commands that compute a new control value instead of clicking a control.

// How far the volume keys move the volume bar.
inline constexpr int kVolumeKeyStep = 500;

// The play-mode list's selection after the play-mode key: the next entry, from the last entry
// back to the first; with nothing selected (-1) the first. nullopt for an empty list.
std::optional<int> nextPlayModeIndex(int current, int count);

// The volume bar's value after a volume key (step +kVolumeKeyStep or -kVolumeKeyStep). nullopt
// when the result would leave the bar's range (-3000 to 0, the engine's volume range): the bar
// then keeps its value rather than stopping at the end.
std::optional<int> steppedVolume(int value, int step);

}  // namespace orvo
