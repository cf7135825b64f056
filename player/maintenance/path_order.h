#pragma once

#include <QStringList>

namespace orvo {

// The paths in ascending order without regard to case, compared over the whole path, so
// tracks group by drive and folder. Stable: paths equal when case is ignored keep their order.
QStringList sortedIgnoringCase(const QStringList& paths);

}  // namespace orvo
