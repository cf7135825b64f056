/*
 * Drives the player from outside through the playerctl command-line client, against the MprisTest
 * fixture. Each playerctl call runs as its own process. The helper waits for it with
 * DBusClient::waitFor instead of a blocking wait, so the player in this same process can still
 * answer. The single test loads three tracks in repeat-all mode and reads status and metadata. It
 * then sends next, play-pause and volume and checks both playerctl's reply and the fake engine's
 * state.
 */
#include "mpris_fixture.h"

#include "player/library/play_mode.h"

#include <QProcess>

namespace orvo::test {
namespace {

// Runs `playerctl -p orvo_p <args>` while the player keeps answering; returns its output
// without the final line break.
std::string playerctl(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral("playerctl"), QStringList{"-p", "orvo_p"} + args);
    EXPECT_TRUE(process.waitForStarted()) << "playerctl is missing";
    // Polls the process state rather than calling QProcess::waitForFinished, which would block
    // this thread while playerctl waits for the player's reply.
    const bool finished =
        DBusClient::waitFor([&process] { return process.state() == QProcess::NotRunning; });
    EXPECT_TRUE(finished) << "playerctl " << args.join(' ').toStdString() << " hangs";
    // The test has already failed here; the process is killed and reaped so it does not outlive
    // the test.
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // trimmed() drops the trailing line break, so results compare as bare strings.
    return process.readAllStandardOutput().trimmed().toStdString();
}

TEST_F(MprisTest, PlayerctlSeesAndDrivesThePlayer) {
    engine.setClipInfo("Song", "Band");
    engine.setDuration(200);
    load({"/m/CD One/1.mp3", "/m/CD One/2.mp3", "/m/CD Two/3.mp3"}, 0, kRepeatAll);

    // Only title, artist and a 200-second duration are set. The metadata shows the length as
    // 200000000, i.e. microseconds, the album as the folder name CD One, and the URL with the
    // space encoded as %20.
    EXPECT_EQ(playerctl({"status"}), "Playing");
    // playerctl prints an object path (the track id) in quotes.
    EXPECT_EQ(playerctl({"metadata", "--format",
                         "{{mpris:trackid}}|{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}|"
                         "{{mpris:length}}|{{xesam:url}}"}),
              "'/org/orvo/track/0'|Song|Band|CD One|200000000|file:///m/CD%20One/1.mp3");

    playerctl({"next"});
    EXPECT_EQ(session.tracks.currentIndex(), 1);
    EXPECT_EQ(playerctl({"metadata", "mpris:trackid"}), "'/org/orvo/track/1'");

    playerctl({"play-pause"});
    EXPECT_EQ(engine.playState(), MediaEngine::Paused);
    EXPECT_EQ(playerctl({"status"}), "Paused");

    playerctl({"volume", "0.1"});
    // Setting 0.1 gives engine volume -2000, and reading it back must give exactly 0.1.
    EXPECT_EQ(engine.volume(), -2000);
    EXPECT_EQ(std::stod(playerctl({"volume"})), 0.1);
}

}  // namespace
}  // namespace orvo::test
