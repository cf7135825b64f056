/*
 * Holds the display names of the play modes in a function-local static array, built once on the
 * first call, whose order matches the PlayMode enum values 0 to 10.
 */
#include "player/library/play_mode.h"

namespace orvo {

const std::array<QString, kPlayModeCount>& playModeNames() {
    static const std::array<QString, kPlayModeCount> names = {
        QStringLiteral("SHUFFLE 1"),       QStringLiteral("SHUFFLE 1 IN CD"),
        QStringLiteral("SHUFFLE CD"),      QStringLiteral("REPEAT 1"),
        QStringLiteral("REPEAT CD"),       QStringLiteral("REPEAT ALL"),
        QStringLiteral("PROGRAM"),         QStringLiteral("SHUFFLE 1 IN PRG"),
        QStringLiteral("SFL 1 OUT PRG"),   QStringLiteral("RPT CD OUT PRG"),
        QStringLiteral("RPT ALL OUT PRG"),
    };
    return names;
}

}  // namespace orvo
