/*
 * Writes an integer as a blank or its minus sign, then the digits and a trailing blank, and reads
 * it back after trimming, rejecting empty or non-decimal text.
 */
#include "common/list_number.h"

namespace orvo {

QString formatListNumber(int value) {
    if (value < 0) {
        return QString::number(value) + u' ';
    }
    return u' ' + QString::number(value) + u' ';
}

std::optional<int> parseListNumber(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = trimmed.toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

}  // namespace orvo
