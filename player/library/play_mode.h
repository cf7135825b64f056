#pragma once

#include <QString>

#include <array>

namespace orvo {

// The play mode is an index into this fixed table; it is what list and settings files store.
inline constexpr int kPlayModeCount = 11;
inline constexpr int kNoPlayMode = -1;  // nothing selected: chooses as "REPEAT ALL"

enum PlayMode : int {
    kShuffleOne = 0,
    kShuffleOneInCd = 1,
    kShuffleCd = 2,
    kRepeatOne = 3,
    kRepeatCd = 4,
    kRepeatAll = 5,
    kProgram = 6,
    kShuffleOneInProgram = 7,
    kShuffleOneOutOfProgram = 8,
    kRepeatCdOutOfProgram = 9,
    kRepeatAllOutOfProgram = 10,
};

// "SHUFFLE 1", "SHUFFLE 1 IN CD", … "RPT ALL OUT PRG", in index order.
const std::array<QString, kPlayModeCount>& playModeNames();

// -1 (none) or 0..10.
constexpr bool isValidPlayModeSelection(int mode) {
    return mode >= kNoPlayMode && mode < kPlayModeCount;
}

}  // namespace orvo
