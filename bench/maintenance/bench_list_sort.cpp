// "LIST SORT" on a shuffled 100,000-track list (goal: well under 100 ms), next to the same sort
// done with a case-insensitive comparison at every step, which the command avoids.
#include "player/library/track_list.h"
#include "player/maintenance/list_edits.h"

#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

constexpr int kTracks = 100000;

const QStringList& shuffledTracks() {
    // The lambda runs once, at the first call; the fixed seed 42 gives the same shuffled order on
    // every run.
    static const QStringList tracks = [] {
        QStringList paths;
        paths.reserve(kTracks);
        for (int i = 0; i < kTracks; ++i) {
            // Every third path starts with "The" and the rest with "the", so orders that compare
            // with and without case differ; for example, i = 0 gives "The Artist 0" and i = 1 "the
            // Artist 0".
            paths << QStringLiteral(
                         "/home/user/Music/%1 Artist %2/Album %3/%4 Track title ソング.mp3")
                         .arg(i % 3 == 0 ? "The" : "the")
                         .arg(i / 100)
                         .arg(i / 12)
                         .arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
        }
        std::mt19937 rng(42);
        std::shuffle(paths.begin(), paths.end(), rng);
        return paths;
    }();
    return tracks;
}

void BM_ListSort(benchmark::State& state) {
    orvo::TrackList list;
    orvo::ListEdits edits(
        list, [](const QString&) { return true; }, [] {});
    for (auto _ : state) {
        // Each iteration restores the shuffled order, so every sort starts from the same input.
        list.replaceAll(shuffledTracks());  // shares the data: no copy
        edits.sort();
        // After a sort, the first track is expected to be current; anything else counts as an
        // error.
        if (list.currentIndex() != 0) {
            state.SkipWithError("nothing selected");
        }
    }
}

void BM_SortComparingIgnoringCaseEachStep(benchmark::State& state) {
    for (auto _ : state) {
        // The copy shares data with the static list until stable_sort first writes, which detaches
        // it inside the timed loop.
        QStringList paths = shuffledTracks();
        std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        benchmark::DoNotOptimize(paths);
    }
}

BENCHMARK(BM_ListSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortComparingIgnoringCaseEachStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Builds and shuffles the list before any run, so neither benchmark times it.
    shuffledTracks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
