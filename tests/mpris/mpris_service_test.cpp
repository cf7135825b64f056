/*
 * Drives the MPRIS service end to end. Each test builds a player session over a fake engine,
 * registers the service on the session bus and talks to it from a second connection, as a desktop
 * client would. Tests fill the library with `load`, call methods and read properties over the bus,
 * then check both the player's state and the signals the client recorded. `client.sync` follows
 * any step whose effects arrive as signals, so the recorded changes are complete before they are
 * compared. The last test runs this program again as a child process without a session bus.
 */
#include "mpris_fixture.h"

#include "player/library/play_mode.h"

#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>

namespace orvo::test {
namespace {

const QString kTrackIdKey = QStringLiteral("mpris:trackid");

// Reads the object path stored under `mpris:trackid`; a missing entry gives an empty path.
QString trackIdOf(const QVariant& metadata) {
    return metadata.toMap().value(kTrackIdKey).value<QDBusObjectPath>().path();
}

// Every announced change merged in order: the latest value of each property.
QVariantMap merged(const QList<QVariantMap>& changes) {
    QVariantMap all;
    for (const QVariantMap& change : changes) {
        // Inserting a map overwrites earlier keys, so later announcements win.
        all.insert(change);
    }
    return all;
}

TEST_F(MprisTest, RootInterfaceNamesThePlayerAndRaisesAndQuitsIt) {
    EXPECT_TRUE(client.serviceRegistered(mpris::kServiceName));
    const auto root = [this](const char* property) {
        return client.get(mpris::kRootInterface, QString::fromLatin1(property));
    };
    EXPECT_EQ(root("Identity").toString(), "Orvo Player Kalo");
    EXPECT_EQ(root("DesktopEntry").toString(), "orvo_p");
    EXPECT_TRUE(root("CanQuit").toBool());
    EXPECT_TRUE(root("CanRaise").toBool());
    // `HasTrackList` is false, so no track-list interface is offered.
    EXPECT_FALSE(root("HasTrackList").toBool());
    EXPECT_EQ(root("SupportedUriSchemes").toStringList(), QStringList{"file"});

    client.call(mpris::kRootInterface, "Raise");
    EXPECT_EQ(raised, 1);
    client.call(mpris::kRootInterface, "Quit");
    // Quit is counted through the callback after the reply may already have arrived, so the test
    // waits for it instead of checking at once.
    EXPECT_TRUE(DBusClient::waitFor([this] { return quitRequests == 1; }));
}

TEST_F(MprisTest, MetadataDescribesTheCurrentTrack) {
    const struct {
        QString titleTag, authorTag;
        QString title;
        QStringList artist;  // empty: no artist entry
    } cases[] = {
        {"Song", "Band", "Song", {"Band"}},
        {"", "", "02 b.mp3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // With empty tags, the title falls back to the file name and no artist entry is sent.
        engine.setClipInfo(c.titleTag, c.authorTag);
        engine.setDuration(83.5);
        load({"/m/First CD/01 a.mp3", "/m/Second CD/02 b.mp3"}, 1, kRepeatAll);

        const QVariantMap metadata = player("Metadata").toMap();
        // Track ids are built from the index in the list, here 1 for the second path.
        EXPECT_EQ(trackIdOf(metadata), "/org/orvo/track/1");
        // The URL is percent-encoded, and the album is the name of the track's folder.
        EXPECT_EQ(metadata.value("xesam:url").toString(), "file:///m/Second%20CD/02%20b.mp3");
        EXPECT_EQ(metadata.value("xesam:title").toString(), c.title);
        EXPECT_EQ(metadata.contains("xesam:artist"), !c.artist.isEmpty());
        EXPECT_EQ(metadata.value("xesam:artist").toStringList(), c.artist);
        EXPECT_EQ(metadata.value("xesam:album").toString(), "Second CD");
        // 83.5 s becomes 83,500,000 microseconds, sent as a 64-bit integer.
        EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 83'500'000);
        EXPECT_EQ(metadata.value("mpris:length").metaType(), QMetaType::fromType<qlonglong>());
    }
}

TEST_F(MprisTest, AbilitiesFollowTheOpenTrackAndTheListSize) {
    const struct {
        QStringList paths;
        int current;
        bool canPlay, canGoNext;
    } cases[] = {
        {{"/m/A/1.mp3", "/m/A/2.mp3"}, -1, false, false},
        {{"/m/A/1.mp3"}, 0, true, false},
        {{"/m/A/1.mp3", "/m/A/2.mp3"}, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paths.size() * 10 + c.current);
        load(c.paths, c.current, kRepeatAll);
        // With -1 nothing is selected, and `resetToNoTrack` leaves only the no-track id in
        // Metadata.
        if (c.current < 0) {
            session.controller.resetToNoTrack();
            EXPECT_EQ(trackIdOf(player("Metadata")), mpris::kNoTrackId);
            EXPECT_EQ(player("Metadata").toMap().size(), 1);
            EXPECT_EQ(player("PlaybackStatus").toString(), "Stopped");
        }
        for (const char* ability : {"CanPlay", "CanPause", "CanSeek"}) {
            EXPECT_EQ(player(ability).toBool(), c.canPlay) << ability;
        }
        for (const char* ability : {"CanGoNext", "CanGoPrevious"}) {
            EXPECT_EQ(player(ability).toBool(), c.canGoNext) << ability;
        }
        EXPECT_TRUE(player("CanControl").toBool());

        // What is not possible does nothing.
        const int index = session.tracks.currentIndex();
        const QStringList callsBefore = engine.calls();
        // Impossible calls are sent anyway. A single-track list cannot go next or previous even in
        // `kRepeatAll`.
        if (!c.canGoNext) {
            callPlayer("Next");
            callPlayer("Previous");
        }
        if (!c.canPlay) {
            callPlayer("Play");
            callPlayer("PlayPause");
            callPlayer("Stop");
            callPlayer("Seek", {qlonglong{5'000'000}});
        }
        // Ensures every call sent above has been handled before state is compared.
        client.sync();
        EXPECT_EQ(session.tracks.currentIndex(), index);
        // An unchanged index and no new engine calls show that the calls were ignored.
        EXPECT_EQ(engine.calls(), callsBefore);
    }
}

TEST_F(MprisTest, TransportMethodsRunThePlayersCommands) {
    load({"/m/A/1.mp3", "/m/A/2.mp3", "/m/A/3.mp3"}, 0, kRepeatAll);
    ASSERT_EQ(player("PlaybackStatus").toString(), "Playing");
    const struct {
        const char* method;
        int index;
        QString status;
    } steps[] = {
        {"Pause", 0, "Paused"}, {"Pause", 0, "Paused"},     {"Play", 0, "Playing"},
        {"Play", 0, "Playing"}, {"PlayPause", 0, "Paused"}, {"PlayPause", 0, "Playing"},
        {"Next", 1, "Playing"}, {"Previous", 0, "Playing"}, {"Previous", 2, "Playing"},
        {"Stop", 2, "Paused"},
    };
    // Pause and Play repeat harmlessly and PlayPause toggles. Previous from index 0 wraps to the
    // last track under `kRepeatAll`, and Stop leaves the status Paused.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.method);
        callPlayer(step.method);
        EXPECT_EQ(player("PlaybackStatus").toString(), step.status);
        EXPECT_EQ(session.tracks.currentIndex(), step.index);
    }
    // After Stop, the last two engine calls are opening `3.mp3` and a pause.
    EXPECT_EQ(engine.calls().mid(engine.calls().size() - 2),
              (QStringList{"open:/m/A/3.mp3", "pause"}));
}

TEST_F(MprisTest, NextChoosesByThePlayMode) {
    const struct {
        int mode;
        int expected;
    } cases[] = {{kRepeatAll, 2}, {kRepeatOne, 1}, {kRepeatCd, 0}};
    // From index 1, `kRepeatAll` goes on to 2 and `kRepeatOne` replays 1. `kRepeatCd` wraps to 0
    // because index 2 lies in folder B. Each case opens exactly one new clip.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        load({"/m/A/1.mp3", "/m/A/2.mp3", "/m/B/3.mp3"}, 1, c.mode);
        const qsizetype opened = engine.opened().size();
        callPlayer("Next");
        client.sync();
        EXPECT_EQ(session.tracks.currentIndex(), c.expected);
        EXPECT_EQ(engine.opened().size(), opened + 1);
        EXPECT_EQ(player("PlaybackStatus").toString(), "Playing");
    }
}

TEST_F(MprisTest, SeekingMovesTheEngineAndAnnouncesTheJump) {
    engine.setDuration(100);
    load({"/m/A/1.mp3", "/m/A/2.mp3"}, 0, kRepeatAll);
    engine.setPosition(10);
    // The current track's id; SetPosition takes effect only when it names this id.
    const QString track = "/org/orvo/track/0";
    const struct {
        const char* method;
        QVariantList args;
        double position;  // afterwards, in seconds
    } steps[] = {
        {"Seek", {qlonglong{5'000'000}}, 15},
        // Another track's id, or a place beyond the end: ignored.
        {"SetPosition",
         {QVariant::fromValue(QDBusObjectPath("/org/orvo/track/1")), qlonglong{50'000'000}},
         15},
        {"SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), qlonglong{150'000'000}}, 15},
        {"SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), qlonglong{50'000'000}}, 50},
        {"Seek", {qlonglong{-60'000'000}}, 0},
    };
    // Seek is relative: 10 s plus 5 s gives 15, and a negative seek from 50 s past the start stops
    // at 0.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.method);
        const QDBusMessage reply = callPlayer(step.method, step.args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(engine.positionSeconds(), step.position);
        // Position is reported in microseconds: the engine's seconds times 1e6.
        EXPECT_EQ(player("Position").toLongLong(), qlonglong(step.position * 1e6));
    }

    // Stopping rewinds the clip: a jump back to the start.
    engine.setPosition(30);
    callPlayer("Stop");
    client.sync();
    // Seeked fires for the relative seek to 15 s, the SetPosition to 50 s, the clamp to 0 and the
    // rewind by Stop. The ignored SetPosition calls announce nothing.
    EXPECT_EQ(client.seeks, (QList<qlonglong>{15'000'000, 50'000'000, 0, 0}));

    // Past the end is the next track.
    callPlayer("Seek", {qlonglong{101'000'000}});
    client.sync();
    EXPECT_EQ(session.tracks.currentIndex(), 1);
}

TEST_F(MprisTest, VolumeIsSetAsTheVolumeBarDoes) {
    // Records `volumeApplied`, so each set can be checked against the value the volume bar would
    // receive.
    QSignalSpy applied(&service, &MprisService::volumeApplied);
    const struct {
        double gain;
        int volume;
    } cases[] = {{0.1, -2000}, {1.0, 0}, {0.5, -602}, {0.0, -3000}, {2.0, 0}, {-1.0, -3000}};
    // A gain of 0.5 is about -6.02 dB, hence -602. Gains above 1 clamp to 0, and zero or negative
    // gains clamp to -3000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        const QDBusMessage reply = client.set(mpris::kPlayerInterface, "Volume", c.gain);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(engine.volume(), c.volume);
        // The volume is stored in the settings as well.
        EXPECT_EQ(session.settings.volume, c.volume);
        ASSERT_FALSE(applied.isEmpty());
        EXPECT_EQ(applied.last().at(0).toInt(), c.volume);
        // Reading back gives the gain of the stored volume, not the gain that was sent.
        EXPECT_DOUBLE_EQ(player("Volume").toDouble(), mpris::gainFromVolume(c.volume));
    }
}

TEST_F(MprisTest, ChangesAreAnnouncedOncePerEvent) {
    load({"/m/A/1.mp3", "/m/A/2.mp3"}, 0, kRepeatAll);
    client.playerChanges.clear();

    callPlayer("PlayPause");
    client.sync();
    // A pause alone changes only PlaybackStatus, announced in a single signal.
    ASSERT_EQ(client.playerChanges.size(), 1);
    EXPECT_EQ(client.playerChanges[0], (QVariantMap{{"PlaybackStatus", "Paused"}}));

    client.playerChanges.clear();
    callPlayer("Next");
    client.sync();
    // A track change may be spread over several signals, so they are merged before checking.
    QVariantMap all = merged(client.playerChanges);
    EXPECT_EQ(trackIdOf(all.value("Metadata")), "/org/orvo/track/1");
    EXPECT_EQ(all.value("PlaybackStatus").toString(), "Playing");

    const struct {
        std::function<void()> change;
        QVariantMap expected;
    } steps[] = {
        {[&] { session.controller.setPlayMode(kShuffleOne); }, {{"Shuffle", true}}},
        {[&] { session.controller.setPlayMode(kRepeatOne); },
         {{"Shuffle", false}, {"LoopStatus", "Track"}}},
        // The volume bar: the engine changes, the composition root asks for a refresh.
        {[&] {
             // A change made on the engine directly is only announced once `refreshProperties`
             // runs, and then only as the new Volume.
             engine.setVolume(-2000);
             service.refreshProperties();
         },
         {{"Volume", mpris::gainFromVolume(-2000)}}},
    };
    for (const auto& step : steps) {
        client.playerChanges.clear();
        step.change();
        client.sync();
        // The merged map must match exactly, so no unrelated property may be announced.
        EXPECT_EQ(merged(client.playerChanges), step.expected);
    }

    client.playerChanges.clear();
    // Emptying the list and resetting must turn off every ability.
    session.tracks.clear();
    session.controller.resetToNoTrack();
    client.sync();
    all = merged(client.playerChanges);
    EXPECT_EQ(trackIdOf(all.value("Metadata")), mpris::kNoTrackId);
    EXPECT_EQ(all.value("PlaybackStatus").toString(), "Stopped");
    for (const char* ability : {"CanPlay", "CanPause", "CanSeek", "CanGoNext", "CanGoPrevious"}) {
        EXPECT_EQ(all.value(ability), false) << ability;
    }
}

TEST_F(MprisTest, OpenUriHandsOverLocalFilesOnly) {
    load({"/m/A/1.mp3"}, 0, kRepeatAll);

    // Non-file URIs get a NotSupported error, and the list stays unchanged.
    const QDBusMessage refused = callPlayer("OpenUri", {"http://example.com/a.mp3"});
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.NotSupported");
    EXPECT_EQ(session.tracks.paths(), QStringList{"/m/A/1.mp3"});

    // The file URI is decoded, appended after the current list, made current and played, and the
    // play mode becomes `kRepeatOne`.
    callPlayer("OpenUri", {"file:///m/B/new%20song.mp3"});
    client.sync();
    EXPECT_EQ(session.tracks.paths(), (QStringList{"/m/A/1.mp3", "/m/B/new song.mp3"}));
    EXPECT_EQ(session.tracks.currentIndex(), 1);
    EXPECT_EQ(session.controller.playMode(), kRepeatOne);
    EXPECT_EQ(engine.fileName(), "/m/B/new song.mp3");
    EXPECT_EQ(player("PlaybackStatus").toString(), "Playing");
}

// Without a session bus the player runs on, silently: the probe (this program started with
// --no-bus-probe) builds a session and its service, fails to register and plays a track.
TEST(MprisWithoutBus, RegistrationFailsQuietly) {
    TempFolder runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing the bus address and display and pointing `XDG_RUNTIME_DIR` at an empty folder means
    // the child should find no session bus.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.remove("DISPLAY");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(), {"--no-bus-probe"});
    // The probe has sixty seconds to finish, and must then exit normally with code 0.
    ASSERT_TRUE(probe.waitForFinished(60'000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
    // Both output streams must be empty, so the failed registration prints nothing.
    EXPECT_EQ(probe.readAllStandardOutput(), "");
    EXPECT_EQ(probe.readAllStandardError(), "");
}

}  // namespace
}  // namespace orvo::test
