#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace orvo {

// Numbers in list and settings files are written the way the original wrote an integer:
// a blank (or "-") before the digits and a blank after them, e.g. " 3 " or "-1 ".
QString formatListNumber(int value);

// Reads a number line blank-tolerantly: " 3 ", "3", "-1 " and "+2" are numbers; an empty
// line, letters, fractions or a value outside int are not.
std::optional<int> parseListNumber(QStringView text);

}  // namespace orvo
