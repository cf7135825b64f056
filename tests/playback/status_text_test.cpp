/*
 * Tests the pure text helpers for the time display, the intro-scan cut and the list-change
 * counter.
 */
#include "player/playback/status_text.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

TEST(StatusText, TimeTextElapsedAndRemaining) {
    const struct {
        double position, duration;
        bool remaining;
        const char* text;
    } cases[] = {
        {65.7, 245.2, false, "1:05 / 4:05"},  {65.7, 245.2, true, "-2:59 / 4:05"},
        {0, 59.9, false, "0:00 / 0:59"},      {0, 600, false, "0:00 / 10:00"},
        {3725, 4000, false, "62:05 / 66:40"}, {10, 5, true, "-0:00 / 0:05"},
        {0, 0, false, "0:00 / 0:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeText(c.position, c.duration, c.remaining), QString::fromLatin1(c.text));
    }
}

TEST(StatusText, IntroScanRoundsHalvesToEven) {
    const struct {
        double position;
        bool cut;
    } cases[] = {{9, false},    {10.5, false}, {11, true},   {11.5, true}, {59.4, true},
                 {60.4, false}, {70.5, false}, {70.6, true}, {-1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(introScanCutDue(c.position), c.cut) << c.position;
    }
}

TEST(StatusText, ChangeMark) {
    // Index 1 shows as 2, with a leading star.
    EXPECT_EQ(changedCounterText(1, 5), "* 2 / 5");
}

}  // namespace
}  // namespace orvo
