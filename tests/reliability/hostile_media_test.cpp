// Hostile media through the real GStreamer engine and the player's session: files that are
// missing, empty, truncated, not media at all or enormous (sparse), and a damaged MP3 among
// good ones. Playback moves on by the mode, no file holds it up, a full round of failures stops
// it, and the stopped player leaves the CPU alone.
#include "engine/test_media.h"
#include "player/app/player_session.h"
#include "player/library/play_mode.h"
#include "player/playback/gst/gst_media_engine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <random>

namespace orvo {
namespace {

constexpr int kBadEntries = 1000;
// No single file may hold playback up longer than this.
constexpr qint64 kMaxSecondsPerTrack = 10;

struct Player {
    GstMediaEngine engine;
    PlayerSession session{QDir::tempPath(), engine, [](const QString&) { return true; },
                          [](const QString&) { return true; }};
    QStringList started;  // the files that began to play, in order
    QStringList tried;    // the tracks opened
    QStringList failed;   // the tracks the engine reported an error for
    bool gaveUp = false;
    QElapsedTimer sinceLastMove;
    qint64 longestMoveMs = 0;
    QString slowest;

    Player() {
        QObject::connect(&engine, &MediaEngine::playStateChanged, &engine,
                         [this](MediaEngine::PlayState state) {
                             if (state == MediaEngine::Playing) {
                                 started << engine.fileName();
                             }
                         });
        QObject::connect(&session.controller, &PlaybackController::trackOpened, &engine,
                         [this](const TrackSelection& selection) {
                             tried << selection.path;
                             moved(selection.path);
                         });
        QObject::connect(&session.controller, &PlaybackController::trackFailed, &engine,
                         [this](const QString& path, const QString&) { failed << path; });
        QObject::connect(&session.controller, &PlaybackController::playbackGaveUp, &engine,
                         [this] { gaveUp = true; });
        sinceLastMove.start();
    }

    void moved(const QString& path) {
        if (sinceLastMove.elapsed() > longestMoveMs) {
            longestMoveMs = sinceLastMove.elapsed();
            slowest = path;
        }
        sinceLastMove.restart();
    }

    // Runs the event loop until `done`, failing when one track takes too long.
    bool runUntil(const std::function<bool()>& done, int maxSeconds) {
        QElapsedTimer total;
        total.start();
        while (!done()) {
            QTest::qWait(20);
            if (sinceLastMove.elapsed() > kMaxSecondsPerTrack * 1000) {
                ADD_FAILURE() << "playback hung on " << qPrintable(session.tracks.currentPath());
                return false;
            }
            if (total.elapsed() > maxSeconds * 1000) {
                ADD_FAILURE() << "not done within " << maxSeconds << " s";
                return false;
            }
        }
        return true;
    }
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The memory the process holds (resident set), in KiB.
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return 0;
}

// `count` bad files of every kind, in a mixed order.
QStringList badFiles(test::TestMedia& media, int count) {
    const QByteArray mp3 = [&] {
        QFile f(media.mp3(QStringLiteral("source.mp3"), 1.0));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QByteArray wav = [&] {
        QFile f(media.tone(QStringLiteral("source.wav"), 0.2));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    std::mt19937 random(7);
    const auto noise = [&random](int size) {
        QByteArray bytes(size, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        return bytes;
    };
    const QString extensions[] = {QStringLiteral("mp3"), QStringLiteral("wav"),
                                  QStringLiteral("mid"), QStringLiteral("avi"),
                                  QStringLiteral("wma"), QStringLiteral("mpg")};
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("bad%1.%2").arg(i).arg(extensions[i % 6]);
        switch (i % 5) {
            case 0:  // missing
                paths << media.path(QStringLiteral("missing/") + name);
                break;
            case 1:  // empty
                paths << media.write(name, {});
                break;
            case 2:  // truncated: the first bytes of a real clip
                paths << media.write(name, (i % 2 ? mp3 : wav).left(1 + i % 700));
                break;
            case 3:  // not media: text, an image header, noise, a folder
                if (i % 4 == 0) {
                    QDir().mkpath(media.path(name));
                    paths << media.path(name);
                } else {
                    paths << media.write(name, i % 4 == 1
                                                   ? QByteArray("not a song\r\n").repeated(50)
                                               : i % 4 == 2 ? "\x89PNG\r\n\x1a\n" + noise(300)
                                                            : noise(4096));
                }
                break;
            default: {  // enormous: 4 GiB, sparse, after a real beginning or nothing
                QFile file(media.write(name, i % 2 ? mp3.left(417) : QByteArray()));
                if (!file.resize(qint64{4} << 30)) {
                    ADD_FAILURE() << "cannot make a sparse file";
                }
                paths << file.fileName();
                break;
            }
        }
    }
    return paths;
}

TEST(HostileMedia, ADamagedMp3AmongGoodOnesIsPassedByTheMode) {
    test::TestMedia media;
    QByteArray damaged = [&] {
        QFile f(media.mp3(QStringLiteral("damaged-source.mp3"), 1.0));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    std::mt19937 random(3);
    for (qsizetype i = damaged.size() / 4; i < damaged.size() * 3 / 4; ++i) {
        damaged[i] = static_cast<char>(random());
    }
    const QStringList tracks = {
        media.tone(QStringLiteral("1 good.wav"), 0.3),
        media.write(QStringLiteral("2 damaged.mp3"), damaged),
        media.write(QStringLiteral("3 garbage.mp3"), QByteArray(2000, '\x55')),
        media.mp3(QStringLiteral("4 good.mp3"), 0.3),
    };
    Player p;
    p.session.tracks.append(tracks);
    p.session.controller.setPlayMode(kRepeatAll);
    p.session.tracks.select(0);
    ASSERT_TRUE(p.runUntil([&] { return p.started.contains(tracks[3]); }, 30))
        << "started: " << qPrintable(p.started.join(u", "));
    EXPECT_FALSE(p.failed.contains(tracks[0]));
    EXPECT_TRUE(p.failed.contains(tracks[2]));
    EXPECT_FALSE(p.gaveUp);
}

TEST(HostileMedia, AThousandBadFilesEndAfterOneRoundAndTheStoppedPlayerRests) {
    test::TestMedia media;
    const QStringList bad = badFiles(media, kBadEntries);
    long residentAfterFirstRound = 0;
    for (const int mode : {kRepeatAll, kShuffleOne}) {
        SCOPED_TRACE(playModeNames()[mode].toStdString());
        Player p;
        p.session.tracks.append(bad);
        p.session.controller.setPlayMode(mode);
        QElapsedTimer round;
        round.start();
        p.session.tracks.select(0);
        ASSERT_TRUE(p.runUntil([&] { return p.gaveUp; }, 300))
            << p.failed.size() << " failures so far";
        // Errors, and clips that ended with next to nothing in them, in a row.
        EXPECT_EQ(p.session.controller.failuresInARow(), kBadEntries);
        EXPECT_EQ(p.tried.size(), kBadEntries);
        if (mode == kRepeatAll) {
            EXPECT_EQ(QSet<QString>(p.tried.begin(), p.tried.end()).size(), kBadEntries)
                << "the round did not go through every file";
        }
        EXPECT_NE(p.engine.playState(), MediaEngine::Playing);
        std::printf("%s: %d bad files (%d engine errors) ended in %.1f s; slowest %lld ms (%s)\n",
                    qPrintable(playModeNames()[mode]), int(p.tried.size()), int(p.failed.size()),
                    round.elapsed() / 1000.0, p.longestMoveMs,
                    qPrintable(QFileInfo(p.slowest).fileName()));

        // Stopped: the player's timers and the engine's threads stay quiet.
        const double before = cpuSeconds();
        QTest::qWait(3000);
        const double used = cpuSeconds() - before;
        std::printf("CPU while stopped: %.3f s in 3 s\n", used);
        EXPECT_LT(used, 0.15) << "the stopped player keeps the CPU busy";

        // A second round of a thousand clips needs no more memory than the first left in use
        // (each clip that was kept would hold tens of KB).
        const long resident = residentKiB();
        std::printf("resident after the round: %ld KiB\n", resident);
        if (residentAfterFirstRound == 0) {
            residentAfterFirstRound = resident;
        } else {
            EXPECT_LT(resident - residentAfterFirstRound, 8 * 1024) << "the clips are kept";
        }
    }
}

}  // namespace
}  // namespace orvo
