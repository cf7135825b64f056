// Crash safety: a process saving the player's files, a lyric file or an "ADD 2 OVL" list in a
// loop is killed (SIGKILL) at random moments. After every kill each file must be a whole old or
// new version — never empty, truncated or mixed — and the next start must read the files.
//
// ORVO_KILL_CYCLES sets the kills per saver (100 by default; `make fuzz` runs 1,000) and
// ORVO_KILL_SEED the seed of the kill moments (printed on failure, so that it can be replayed).
#include "common/text_file.h"
#include "fakes/fake_media_engine.h"
#include "player/app/player_session.h"
#include "player/library/startup_plan.h"
#include "saved_states.h"
#include "support/temp_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace orvo {
namespace {

using test::TempFolder;

constexpr int kDefaultCycles = 100;
// A save of the player's four files takes some tens of milliseconds (each file is synced to
// disk); the kills spread over several of them. On a loaded machine saves take longer: after
// ten kills in a row that found nothing changed, the kills spread over twice as long.
constexpr int kMaxKillDelayMs = 100;
constexpr int kLongestKillDelayMs = 3200;

int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of a folder (not its sub-folders), by name.
QStringList folderFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray folderDigest(const QString& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& name : folderFiles(folder)) {
        hash.addData(name.toUtf8());
        hash.addData(readBytes(QDir(folder).filePath(name)));
    }
    return hash.result();
}

PlayerSession* newSession(const QString& folder, MediaEngine& engine) {
    return new PlayerSession(
        folder, engine, [](const QString&) { return true; }, [](const QString&) { return true; });
}

// Saves a state into a folder as the player does.
void savePlayerState(const QString& folder, int which) {
    test::FakeMediaEngine engine;
    const std::unique_ptr<PlayerSession> session(newSession(folder, engine));
    test::applySavedState(*session, test::savedState(which));
    ASSERT_TRUE(session->save().ok());
}

// One saver: the files it writes and what a whole version of each is.
struct Saver {
    const char* mode;
    QStringList files;
    bool filesExistFromTheStart = false;  // `prepare` writes them
    std::function<void(const QString& folder)> prepare;
    std::function<bool(const QString& file, const QByteArray& bytes)> isWhole;
    // A further check of the folder; empty when it passes.
    std::function<QString(const QString& folder)> nextStart;
};

Saver playerSaver() {
    static QHash<QString, QList<QByteArray>> versions;  // file → its two whole versions
    if (versions.isEmpty()) {
        for (int which : {0, 1}) {
            TempFolder reference;
            savePlayerState(reference.path(), which);
            for (const QString& file : test::playerFiles()) {
                versions[file] << reference.read(file);
            }
        }
    }
    return {"player",
            test::playerFiles(),
            true,
            [](const QString& folder) { savePlayerState(folder, 0); },
            [](const QString& file, const QByteArray& bytes) {
                return versions.value(file).contains(bytes);
            },
            [](const QString& folder) -> QString {
                test::FakeMediaEngine engine;
                const std::unique_ptr<PlayerSession> session(newSession(folder, engine));
                if (!session->restore(prepareStartup(folder, QString(), {}), QString())) {
                    return QStringLiteral("the next start does not restore the files");
                }
                const QStringList& tracks = session->tracks.paths();
                if (tracks != test::savedState(0).tracks && tracks != test::savedState(1).tracks) {
                    return QStringLiteral("the next start has another library");
                }
                return {};
            }};
}

Saver lyricSaver() {
    return {"lyric",
            {QStringLiteral("song.olr")},
            false,
            [](const QString&) {},
            [](const QString&, const QByteArray& bytes) {
                return bytes == encodeLines(test::lyricText(0)) ||
                       bytes == encodeLines(test::lyricText(1));
            },
            {}};
}

Saver addSaver() {
    return {"add",
            {QStringLiteral("mybest.ovl")},
            false,
            [](const QString&) {},
            [](const QString&, const QByteArray& bytes) {
                // Some number of added tracks, each line whole.
                const qsizetype lines = splitLines(decodeText(bytes)).size();
                QStringList expected;
                for (int i = 0; i < lines; ++i) {
                    expected << test::addedTrack(i);
                }
                return lines > 0 && bytes == encodeLines(expected);
            },
            {}};
}

// Checks the folder after a kill. An atomic write fills a temporary file beside the target
// ("key.ini.saving-AbC123") and then renames it over the target; a kill before the rename
// leaves that file behind, in any state. The player's next start removes its own; for the other
// savers the test removes them. Every other file must be a whole old or new version.
QString checkFolder(const Saver& saver, const QString& folder, int* leftovers) {
    static const QRegularExpression kTemporaryName(
        QStringLiteral("^(.+)%1[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(kInterruptedWriteMark)));
    QStringList temporaries;
    for (const QString& name : folderFiles(folder)) {
        if (saver.files.contains(name)) {
            if (!saver.isWhole(name, readBytes(QDir(folder).filePath(name)))) {
                return name + QStringLiteral(" is not a whole old or new version");
            }
            continue;
        }
        const QRegularExpressionMatch match = kTemporaryName.match(name);
        if (!match.hasMatch() || !saver.files.contains(match.captured(1))) {
            return QStringLiteral("the folder holds a stray file ") + name;
        }
        temporaries << name;
    }
    *leftovers += static_cast<int>(temporaries.size());
    for (const QString& file : saver.files) {
        if (saver.filesExistFromTheStart && !QFile::exists(QDir(folder).filePath(file))) {
            return file + QStringLiteral(" is gone");
        }
    }
    if (!saver.nextStart) {
        for (const QString& name : temporaries) {
            QFile::remove(QDir(folder).filePath(name));
        }
        return {};
    }
    const QString problem = saver.nextStart(folder);
    if (!problem.isEmpty()) {
        return problem;
    }
    for (const QString& name : temporaries) {
        if (QFile::exists(QDir(folder).filePath(name))) {
            return name + QStringLiteral(" is still there after the next start");
        }
    }
    return {};
}

class KillWhileSaving : public ::testing::TestWithParam<std::function<Saver()>> {};

TEST_P(KillWhileSaving, EveryFileIsAWholeVersionAndTheNextStartReadsIt) {
    const Saver saver = GetParam()();
    const int cycles = envNumber("ORVO_KILL_CYCLES", kDefaultCycles);
    const unsigned seed = static_cast<unsigned>(envNumber("ORVO_KILL_SEED", 1));
    std::mt19937 random(seed);
    int maxDelayMs = kMaxKillDelayMs;
    int unchangedInARow = 0;
    TempFolder dir;
    const QString folder = dir.path();
    saver.prepare(folder);

    QByteArray previous = folderDigest(folder);
    int changes = 0;    // kills after which the files differed from the kill before
    int leftovers = 0;  // unfinished writes left under a temporary name
    for (int cycle = 0; cycle < cycles; ++cycle) {
        QProcess process;
        process.start(QStringLiteral(ORVO_SAVE_LOOP), {QString::fromLatin1(saver.mode), folder});
        ASSERT_TRUE(process.waitForReadyRead(10000)) << "the saver did not start";
        ASSERT_EQ(process.readLine().trimmed(), "ready");
        std::uniform_int_distribution<int> delayMs(0, maxDelayMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        process.kill();
        ASSERT_TRUE(process.waitForFinished(10000));
        ASSERT_EQ(process.exitStatus(), QProcess::CrashExit) << "the saver ended by itself";

        const QString problem = checkFolder(saver, folder, &leftovers);
        ASSERT_TRUE(problem.isEmpty()) << qPrintable(problem) << " after kill " << cycle + 1
                                       << " of " << cycles << " (ORVO_KILL_SEED=" << seed << ")";
        const QByteArray digest = folderDigest(folder);
        changes += digest != previous;
        unchangedInARow = digest != previous ? 0 : unchangedInARow + 1;
        if (unchangedInARow == 10 && maxDelayMs < kLongestKillDelayMs) {
            maxDelayMs *= 2;
            unchangedInARow = 0;
        }
        previous = digest;
    }
    std::printf(
        "%s saver: %d kills, files changed between %d of them, %d unfinished writes left "
        "behind; no file ever broken\n",
        saver.mode, cycles, changes, leftovers);
    EXPECT_GT(changes, cycles / 10) << "the kills did not fall among the saves";
}

INSTANTIATE_TEST_SUITE_P(Savers, KillWhileSaving,
                         ::testing::Values(playerSaver, lyricSaver, addSaver),
                         [](const ::testing::TestParamInfo<std::function<Saver()>>& info) {
                             return std::string(info.param().mode);
                         });

}  // namespace
}  // namespace orvo
