// orvo_p: the player. The first argument, taken whole, is a media or list file to open.
#include "common/guarded_main.h"
#include "common/program_folder.h"
#include "player/app/player_app.h"
#include "player/app/start_form.h"
#include "player/library/startup_plan.h"
#include "player/maintenance/folder_scan.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <exception>

namespace {

// SIGTERM and SIGINT (logout, `kill`, Ctrl+C in a terminal) end the player through its normal
// shut-down, so the library and settings are saved. The handler only writes a byte; the
// window thread does the rest.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

void quitOnTerminationSignals(orvo::PlayerApp& player) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &player);
    QObject::connect(notifier, &QSocketNotifier::activated, &player, [&player] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
        player.quitSaving();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The advanced start-up mode rebuilds the library from the MP3 files under the search folder.
bool scanForLibrary(const QString& folder, QStringList* found) {
    const orvo::FolderScanResult result = orvo::scanFolder(folder, QStringLiteral("*.mp3"));
    *found = result.paths;
    return result.completed;
}

// For the start-up benchmark: once the main window has been drawn with the library loaded,
// print the wall-clock time and the memory in use (PSS), then quit.
void reportStartupAndQuit(orvo::PlayerApp& player) {
    QTimer::singleShot(0, &player, [&player] {
        QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
        QByteArray pss;
        if (rollup.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : rollup.readAll().split('\n')) {
                if (line.startsWith("Pss:")) {
                    pss = line.mid(4).trimmed();
                }
            }
        }
        std::fprintf(stderr, "startup shown_epoch_ms=%lld pss=%s tracks=%d\n",
                     QDateTime::currentMSecsSinceEpoch(), pss.constData(), player.trackCount());
        player.quitSaving();
    });
}

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvo_p"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QString folder = orvo::programFolder();
    const QString commandLine = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    orvo::StartForm startForm;
    startForm.show();
    const orvo::StartupDecision decision =
        orvo::prepareStartup(folder, commandLine, scanForLibrary);

    // One player at a time: a second start has handed its file over and ends here. A lock
    // left behind by a killed player belongs to a process that no longer runs and is taken
    // over.
    QLockFile lock(QDir(folder).filePath(QStringLiteral("orvo_p.lock")));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError) {
        return 0;
    }
    // A program folder that cannot hold the lock at all (read-only, full disk) still starts
    // the player, which reads its files and tells at the end what it could not save.

    orvo::PlayerApp player(folder, decision, commandLine);
    QObject::connect(&player, &orvo::PlayerApp::finished, &app, [] { QApplication::exit(0); });
    quitOnTerminationSignals(player);
    // The main window is created as soon as the start-up window has been drawn.
    QTimer::singleShot(0, &player, [&] {
        player.start();
        startForm.close();
        if (qEnvironmentVariableIsSet("ORVO_STARTUP_PROBE")) {
            reportStartupAndQuit(player);
        }
    });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    return orvo::runGuarded("orvo_p", [&] { return run(argc, argv); });
}
