/*
 * Checks the pure conversions between engine volume and MPRIS gain, and from play modes to the
 * Shuffle and LoopStatus values, with no bus involved.
 */
#include "player/shell/mpris/mpris_mapping.h"

#include "player/library/play_mode.h"

#include <gtest/gtest.h>

namespace orvo::mpris {
namespace {

TEST(MprisMapping, VolumeIsTheGainOfTheEnginesDecibels) {
    EXPECT_DOUBLE_EQ(gainFromVolume(0), 1.0);
    // Volume is in hundredths of a decibel, so -2000 is -20 dB, giving 10^(-20/20) = 0.1, and
    // -3000 gives about 0.0316.
    EXPECT_DOUBLE_EQ(gainFromVolume(-2000), 0.1);
    EXPECT_NEAR(gainFromVolume(-3000), 0.0316, 0.0001);
    // Volumes below -3000 give the same gain as -3000.
    EXPECT_DOUBLE_EQ(gainFromVolume(-5000), gainFromVolume(-3000));
    // Every engine volume survives the way to a gain and back.
    for (int volume = MediaEngine::kMinVolume; volume <= MediaEngine::kMaxVolume; ++volume) {
        ASSERT_EQ(volumeFromGain(gainFromVolume(volume)), volume);
    }
    const struct {
        double gain;
        int volume;
    } clamped[] = {{0.0, -3000},
                   {-0.5, -3000},
                   {0.001, -3000},
                   {1.5, 0},
                   {std::numeric_limits<double>::infinity(), 0}};
    // Out-of-range gains clamp: zero, negative and tiny gains go to -3000, and 1.5 or more,
    // infinity included, goes to 0.
    for (const auto& c : clamped) {
        EXPECT_EQ(volumeFromGain(c.gain), c.volume) << c.gain;
    }
}

TEST(MprisMapping, PlayModesReportShuffleAndLoop) {
    const struct {
        int mode;
        bool shuffle;
        const char* loop;
    } cases[] = {
        {kNoPlayMode, false, "Playlist"},
        {kShuffleOne, true, "Playlist"},
        {kShuffleOneInCd, true, "Playlist"},
        {kShuffleCd, true, "Playlist"},
        {kRepeatOne, false, "Track"},
        {kRepeatCd, false, "Playlist"},
        {kRepeatAll, false, "Playlist"},
        {kProgram, false, "Playlist"},
        {kShuffleOneInProgram, true, "Playlist"},
        {kShuffleOneOutOfProgram, true, "Playlist"},
        {kRepeatCdOutOfProgram, false, "Playlist"},
        {kRepeatAllOutOfProgram, false, "Playlist"},
    };
    // Only the shuffle modes report Shuffle, and only `kRepeatOne` loops a single track; every
    // other mode reports Playlist.
    for (const auto& c : cases) {
        EXPECT_EQ(playModeShuffles(c.mode), c.shuffle) << c.mode;
        EXPECT_EQ(loopStatusName(c.mode), c.loop) << c.mode;
    }
}

}  // namespace
}  // namespace orvo::mpris
