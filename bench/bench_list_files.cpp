// Loading and saving a 100,000-track extended list, against the raw cost of reading the same
// bytes and splitting them into lines, and of writing them. Prints the two ratios at the end.
#include "common/text_file.h"
#include "player/library/list_commands.h"
#include "player/library/list_files.h"
#include "player/library/track_list.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// The count is shared: the fixture writes this many paths, and BM_LoadIntoModel treats any other
// count after a load as a failure.
constexpr int kTracks = 100000;

// Built once through fixture(), so the list file and the raw.ovl2 and saved.ovl2 outputs live in
// this temporary directory until the static is destroyed at exit.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    QStringList tracks;

    Fixture() {
        // For example, i = 1234 gives Artist 12, Album 102 and track 11, since 1234 % 12 = 10 and
        // the track is padded to two digits; the katakana makes every path non-ASCII.
        for (int i = 0; i < kTracks; ++i) {
            tracks << QStringLiteral(
                          "/home/user/Music/Artist %1/Album %2/%3 Track title ソング.mp3")
                          .arg(i / 100)
                          .arg(i / 12)
                          .arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
        }
        path = dir.filePath("big.ovl2");
        // The bytes are read back from the written file, so the raw baselines read and write
        // exactly what the loader parses.
        orvo::writeExtendedList(path, tracks, 5, 5);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
    }
};

// The function-local static is built on its first call; main calls it before any run, so no
// benchmark times the fixture's construction.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Baseline: one read, then a scan for '\n' that slices views of the buffer without copying lines;
// bytes after the last '\n' form no line.
void BM_RawReadAndSplit(benchmark::State& state) {
    for (auto _ : state) {
        QFile f(fixture().path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        QList<QByteArrayView> lines;
        qsizetype start = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                lines.append(QByteArrayView(bytes).sliced(start, i - start));
                start = i + 1;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
}

void BM_LoadIntoModel(benchmark::State& state) {
    for (auto _ : state) {
        // A new list each iteration, so every load starts from an empty model and the count check
        // sees only this load.
        orvo::TrackList list;
        const auto outcome = orvo::loadListCommand(list, fixture().path);
        if (!outcome.completed || list.count() != kTracks) {
            state.SkipWithError("load failed");
        }
    }
}

// Baseline: the fixture's bytes are written unchanged, and WriteOnly truncates raw.ovl2 on each
// open.
void BM_RawWrite(benchmark::State& state) {
    const QString out = fixture().dir.filePath("raw.ovl2");
    for (auto _ : state) {
        QFile f(out);
        f.open(QIODevice::WriteOnly);
        f.write(fixture().bytes);
        f.close();
    }
}

void BM_SaveFromModel(benchmark::State& state) {
    orvo::TrackList list;
    // Loaded once outside the loop, so only the save is timed; each iteration overwrites
    // saved.ovl2.
    orvo::loadListCommand(list, fixture().path);
    const QString out = fixture().dir.filePath("saved.ovl2");
    for (auto _ : state) {
        if (!orvo::saveExtendedListCommand(list, 5, out)) {
            state.SkipWithError("save failed");
        }
    }
}

BENCHMARK(BM_RawReadAndSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIntoModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFromModel)->Unit(benchmark::kMillisecond);

// Keeps the real time per iteration of every run so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Times arrive in each benchmark's unit, milliseconds here, and a later run with the same name
    // overwrites the earlier one; the runs are then passed on for the normal console output.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    // The ratios print only when all four ran, so a filter that skips one prints nothing; for
    // example, a 30 ms load against a 10 ms read+split prints 3.00x.
    if (t.count("BM_RawReadAndSplit") && t.count("BM_LoadIntoModel") && t.count("BM_RawWrite") &&
        t.count("BM_SaveFromModel")) {
        std::printf("\n%d tracks, %.1f MB\n", kTracks, fixture().bytes.size() / 1e6);
        std::printf("load %.1f ms = %.2fx raw read+split (goal <= 3x)\n", t["BM_LoadIntoModel"],
                    t["BM_LoadIntoModel"] / t["BM_RawReadAndSplit"]);
        std::printf("save %.1f ms = %.2fx raw write (goal <= 3x)\n", t["BM_SaveFromModel"],
                    t["BM_SaveFromModel"] / t["BM_RawWrite"]);
    }
    benchmark::Shutdown();
    return 0;
}
