#pragma once

#include <QIcon>

namespace orvo {

// The player's icon (window, tray): a warm disc with a dark hub, drawn at any size.
QIcon appIcon();

}  // namespace orvo
