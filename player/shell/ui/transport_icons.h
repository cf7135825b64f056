#pragma once

#include <QIcon>

namespace orvo {

enum class TransportIcon { FolderStart, Back, Play, Pause, Stop, Forward, Next, NextFolder };

// The transport buttons' icons, drawn as crisp vector shapes at any scale, so the buttons
// look the same on every desktop whatever its icon theme.
QIcon transportIcon(TransportIcon kind);

}  // namespace orvo
