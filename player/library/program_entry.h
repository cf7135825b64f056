#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace orvo {

// A program-list entry names a track by its 1-based position, zero-filled to five digits
// ("00007"). Positions of more than five digits cannot be entered.
inline constexpr int kMaxProgramNumber = 99999;

// The entry text for a 1-based track number; nullopt outside 1..99999.
std::optional<QString> programEntryFor(int trackNumber);

// The 0-based track index an entry names, when it is a number naming one of `trackCount`
// tracks; nullopt otherwise (the entry then selects nothing).
std::optional<int> programEntryTrackIndex(QStringView entry, int trackCount);

}  // namespace orvo
