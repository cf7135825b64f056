// Saving when the disk is full or the program folder is read-only: every file that cannot be
// written is reported by name with the reason, the old files stay as they were, and the player
// still starts from the folder.
//
// A full disk is a small tmpfs filled up, or a file size limit (RLIMIT_FSIZE) where nothing can
// be mounted; a read-only folder is a read-only bind mount. Mounts are made in a private mount
// namespace (unshare), so nothing outside the test sees them; the mount tests are skipped with
// a message where no namespace can be made.
#include "common/text_file.h"
#include "fakes/fake_media_engine.h"
#include "player/app/player_session.h"
#include "player/library/startup_plan.h"
#include "saved_states.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

namespace orvo {
namespace {

using test::TempFolder;

// Exit status of a mount script that could not make its mounts.
constexpr int kCannotMount = 77;

struct SaverRun {
    int exitCode = -1;
    QStringList lines;
};

SaverRun finish(QProcess& process) {
    SaverRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the saver did not end";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty()) {
            run.lines << QString::fromUtf8(line);
        }
    }
    return run;
}

// Runs `script` (sh, with the saver as $1 and `args` after it) in a private mount namespace:
// as root directly, otherwise in a user namespace. nullopt when no namespace can be made or the
// script cannot make its mounts (it then exits with kCannotMount).
std::optional<SaverRun> runWithPrivateMounts(const QString& script, const QStringList& args) {
    for (const QStringList& flags : {QStringList{QStringLiteral("-m")},
                                     QStringList{QStringLiteral("-r"), QStringLiteral("-m")}}) {
        const QStringList unshare =
            flags + QStringList{QStringLiteral("--propagation"), QStringLiteral("private")};
        if (QProcess::execute(QStringLiteral("unshare"),
                              unshare + QStringList{QStringLiteral("true")}) != 0) {
            continue;
        }
        QProcess process;
        process.start(QStringLiteral("unshare"),
                      unshare +
                          QStringList{QStringLiteral("sh"), QStringLiteral("-c"), script,
                                      QStringLiteral("sh"), QStringLiteral(ORVO_SAVE_LOOP)} +
                          args);
        const SaverRun run = finish(process);
        if (run.exitCode != kCannotMount) {
            return run;
        }
    }
    return std::nullopt;
}

struct ProgramFolder {
    TempFolder dir;
    QHash<QString, QByteArray> saved;  // the files as state 0 left them

    ProgramFolder() {
        test::FakeMediaEngine engine;
        PlayerSession session(
            dir.path(), engine, [](const QString&) { return true; },
            [](const QString&) { return true; });
        test::applySavedState(session, test::savedState(0));
        EXPECT_TRUE(session.save().ok());
        for (const QString& file : test::playerFiles()) {
            saved[file] = dir.read(file);
        }
    }

    // The files of `folder` are state 0's, byte for byte, and nothing else lies there.
    void expectUnchanged(const QString& folder) const {
        QStringList expected = test::playerFiles();
        expected.sort();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        for (const QString& file : test::playerFiles()) {
            QFile f(QDir(folder).filePath(file));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == saved[file])
                << qPrintable(file) << " changed";
        }
    }
};

// The saver restored the state-0 library and reported each of the four files as not saved,
// with a reason that contains `reason`.
void expectRestoredAndRefused(const SaverRun& run, const QString& reason) {
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.lines.join(u'\n'));
    ASSERT_FALSE(run.lines.isEmpty());
    EXPECT_EQ(run.lines.first(),
              QStringLiteral("restored 1 tracks=%1").arg(test::savedState(0).tracks.size()));
    QStringList refused = run.lines.mid(1);
    ASSERT_EQ(refused.size(), test::playerFiles().size()) << qPrintable(run.lines.join(u'\n'));
    for (int i = 0; i < refused.size(); ++i) {
        const QString prefix = QStringLiteral("not saved: ") + test::playerFiles()[i] + u':';
        EXPECT_TRUE(refused[i].startsWith(prefix)) << qPrintable(refused[i]);
        EXPECT_GT(refused[i].size(), prefix.size() + 1) << "no reason given";
        EXPECT_TRUE(refused[i].contains(reason, Qt::CaseInsensitive)) << qPrintable(refused[i]);
    }
}

TEST(SaveFaults, FullDiskReportsEveryFileAndKeepsTheOldOnes) {
    ProgramFolder folder;
    TempFolder out;
    TempFolder mountPoint;
    // The saved files are copied into a small tmpfs that filler files then fill up to the last
    // page; after the save what is there (the filler aside) is copied back out for checking.
    const QString script = QStringLiteral(
        "src=$2 out=$3 m=$4\n"
        "mount -t tmpfs -o size=1m tmpfs \"$m\" 2>/dev/null || exit 77\n"
        "cp \"$src\"/* \"$m\"/ && mkdir \"$m/filler\" || exit 3\n"
        "head -c 2m /dev/zero >\"$m/filler/big\" 2>/dev/null\n"
        "i=0; while echo x >\"$m/filler/$i\" 2>/dev/null; do i=$((i + 1)); done\n"
        "\"$1\" save-once \"$m\"; status=$?\n"
        "rm -r \"$m/filler\" && cp \"$m\"/* \"$out\"/\n"
        "exit $status\n");
    const std::optional<SaverRun> run =
        runWithPrivateMounts(script, {folder.dir.path(), out.path(), mountPoint.path()});
    if (!run) {
        GTEST_SKIP() << "no private mount namespace here (unshare -m and unshare -rm failed); "
                        "the file size limit test stands in";
    }
    expectRestoredAndRefused(*run, QStringLiteral("space"));
    folder.expectUnchanged(out.path());
}

TEST(SaveFaults, FileSizeLimitReportsEveryFileAndKeepsTheOldOnes) {
    ProgramFolder folder;
    QProcess process;
    // Every file the player writes is larger than this; a write beyond it fails with EFBIG.
    process.setChildProcessModifier([] {
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    process.start(QStringLiteral(ORVO_SAVE_LOOP), {QStringLiteral("save-once"), folder.dir.path()});
    expectRestoredAndRefused(finish(process), QStringLiteral("the disk is full"));
    folder.expectUnchanged(folder.dir.path());
}

TEST(SaveFaults, ReadOnlyProgramFolderStartsAndRefusesToSave) {
    ProgramFolder folder;
    const QString script = QStringLiteral(
        "mount --bind \"$2\" \"$2\" 2>/dev/null && mount -o remount,bind,ro \"$2\" 2>/dev/null "
        "|| exit 77\n"
        "touch \"$2/probe\" 2>/dev/null && exit 77\n"
        "exec \"$1\" save-once \"$2\"\n");
    const std::optional<SaverRun> run = runWithPrivateMounts(script, {folder.dir.path()});
    if (!run) {
        GTEST_SKIP() << "no read-only bind mount can be made here (unshare -m and unshare -rm "
                        "failed)";
    }
    expectRestoredAndRefused(*run, QStringLiteral("not writable"));
    folder.expectUnchanged(folder.dir.path());
}

}  // namespace
}  // namespace orvo
