// The recursive "*.mp3" scan of a 30,000-file tree (600 folders of 50 files, 20 of them mp3),
// timed against `find DIR -iname '*.mp3'` on the same tree in the same run. Goal: the scan takes
// at most 1.5 times as long as find (the "ratio" counter of BM_ScanAgainstFind).
#include "player/maintenance/folder_scan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kArtists = 30;
constexpr int kAlbumsPerArtist = 20;
constexpr int kFilesPerFolder = 50;
constexpr int kMp3PerFolder = 20;
constexpr int kMp3Total = kArtists * kAlbumsPerArtist * kMp3PerFolder;

QTemporaryDir* tree = nullptr;

// Music/<artist>/<album>/: mp3 (some upper-case), and lyric, picture and text files beside them.
bool makeTree(const QString& root) {
    const char* others[] = {".olr", ".jpg", ".txt", ".ogg"};
    for (int a = 0; a < kArtists; ++a) {
        for (int b = 0; b < kAlbumsPerArtist; ++b) {
            const QString folder =
                QStringLiteral("%1/Artist %2/Album %3 アルバム").arg(root).arg(a).arg(b);
            if (!QDir().mkpath(folder)) {
                return false;
            }
            for (int f = 0; f < kFilesPerFolder; ++f) {
                const QString extension = f < kMp3PerFolder ? (f % 5 == 0 ? QStringLiteral(".MP3")
                                                                          : QStringLiteral(".mp3"))
                                                            : QString::fromLatin1(others[f % 4]);
                QFile file(QStringLiteral("%1/%2 Track title%3").arg(folder).arg(f).arg(extension));
                if (!file.open(QIODevice::WriteOnly)) {
                    return false;
                }
            }
        }
    }
    return true;
}

int runFind(const QString& root) {
    QProcess find;
    find.start(QStringLiteral("find"), {root, QStringLiteral("-iname"), QStringLiteral("*.mp3")});
    if (!find.waitForFinished(-1)) {
        return -1;
    }
    return static_cast<int>(find.readAllStandardOutput().count('\n'));
}

int runScan(const QString& root) {
    orvo::FolderScanOptions options;
    options.progress = [](const QString&) {};  // as the dialog and OPEN TEXT use it
    const orvo::FolderScanResult result = orvo::scanFolder(root, QStringLiteral("*.mp3"), options);
    return result.completed ? static_cast<int>(result.paths.size()) : -1;
}

void BM_ScanFolder(benchmark::State& state) {
    for (auto _ : state) {
        if (runScan(tree->path()) != kMp3Total) {
            state.SkipWithError("the scan found the wrong number of files");
        }
    }
}

void BM_Find(benchmark::State& state) {
    for (auto _ : state) {
        if (runFind(tree->path()) != kMp3Total) {
            state.SkipWithError("find found the wrong number of files");
        }
    }
}

// Both in each iteration, so they see the same cache state; the time shown is the scan's.
void BM_ScanAgainstFind(benchmark::State& state) {
    double scanSeconds = 0;
    double findSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int scanned = runScan(tree->path());
        const double scan = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        clock.restart();
        const int found = runFind(tree->path());
        const double find = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (scanned != kMp3Total || found != kMp3Total) {
            state.SkipWithError("wrong number of files");
        }
        scanSeconds += scan;
        findSeconds += find;
        state.SetIterationTime(scan);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["scan_ms"] = scanSeconds * 1000 / n;
    state.counters["find_ms"] = findSeconds * 1000 / n;
    state.counters["ratio"] = scanSeconds / findSeconds;
}

BENCHMARK(BM_ScanFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanAgainstFind)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !makeTree(dir.path())) {
        std::fprintf(stderr, "cannot build the test tree\n");
        return 1;
    }
    tree = &dir;
    runFind(dir.path());  // warms the cache for both
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
