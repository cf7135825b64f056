// A 100,000-track library with the main window and the list window showing it (offscreen):
// selecting a track, next folder, delete 1, delete CD, sort and the list search, each with the
// views brought up to date. Goal: every command well under 100 ms, so the window never stalls.
// A summary table with the verdicts follows Google Benchmark's own.
#include "fakes/fake_media_engine.h"
#include "player/app/player_session.h"
#include "player/library/play_mode.h"
#include "player/shell/ui/list_search_frame.h"
#include "player/shell/ui/list_window.h"
#include "player/shell/ui/main_window.h"
#include "player/shell/ui/prompts.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// Library size; with the album at i / 12 and the artist at i / 120 it gives 12 tracks per album
// folder and 10 albums per artist, so 8334 album folders in all.
constexpr int kTracks = 100000;
// The summary marks a command as met only when its mean is strictly below this many milliseconds.
constexpr double kGoalMs = 100;

// Index i maps to Artist i/120, Album i/12 and track number i%12+1 padded to two digits, so i = 25
// gives "Artist 0/Album 2/02 …"; each title also carries non-Latin characters.
QStringList library() {
    QStringList paths;
    paths.reserve(kTracks);
    for (int i = 0; i < kTracks; ++i) {
        paths << QStringLiteral("/home/u/Music/Artist %1/Album %2/%3 Track title ソング.mp3")
                     .arg(i / 120)
                     .arg(i / 12)
                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
    }
    // A fixed seed scatters each folder's tracks across the list but gives the same order on every
    // run and every call, so BM_Sort always restores the same unsorted list.
    std::shuffle(paths.begin(), paths.end(), std::mt19937(42));
    return paths;
}

// The player's state with its windows, as the program puts them together.
struct Player {
    // Members are built in declaration order, so the engine and session exist before the windows
    // and search frame that take references to them.
    orvo::test::FakeMediaEngine engine;
    orvo::PlayerSession session{QStringLiteral("/nonexistent"), engine,
                                [](const QString&) { return true; },
                                [](const QString&) { return true; }};
    orvo::Prompts prompts;
    orvo::MainWindow main{session, prompts};
    orvo::ListWindow list{session.tracks, session.settings};
    orvo::ListSearchFrame search{session.tracks, session.program};

    // The middle track is selected so that commands start with a current track, and the events
    // queued by showing both windows are handled before any timing starts.
    Player() {
        session.tracks.append(library());
        session.controller.setPlayMode(orvo::kRepeatAll);
        session.tracks.select(kTracks / 2);
        main.show();
        list.show();
        settle();
    }
    // Handles the events pending now; each benchmark calls it after its command so the measured
    // time includes the windows catching up.
    static void settle() { QCoreApplication::processEvents(); }
};

// Built once on first use and shared by every benchmark, so state carries over: tracks deleted by
// one benchmark are gone for the next.
Player& player() {
    static Player p;
    return p;
}

void BM_SelectTrack(benchmark::State& state) {
    Player& p = player();
    std::mt19937 random(1);
    for (auto _ : state) {
        // A fixed seed gives the same selections on every run; the modulo keeps the index inside
        // the current track count.
        p.session.tracks.select(static_cast<int>(random() % p.session.tracks.count()));
        Player::settle();
    }
}

void BM_NextFolder(benchmark::State& state) {
    Player& p = player();
    for (auto _ : state) {
        p.session.controller.nextFolder();
        Player::settle();
    }
}

// With 200 iterations, 200 tracks are removed from the shared library before BM_DeleteCd runs.
void BM_DeleteOneTrack(benchmark::State& state) {
    Player& p = player();
    for (auto _ : state) {
        p.session.edits.deleteCurrentTrack();
        Player::settle();
    }
}

void BM_DeleteCd(benchmark::State& state) {
    Player& p = player();
    for (auto _ : state) {
        p.session.edits.deleteCurrentCd();
        Player::settle();
    }
}

void BM_Sort(benchmark::State& state) {
    Player& p = player();
    // Built once; the paused part of each iteration puts the whole unsorted library back, so only
    // the sort and the views' update are timed.
    const QStringList shuffled = library();
    for (auto _ : state) {
        state.PauseTiming();
        p.session.tracks.replaceAll(shuffled);
        Player::settle();
        state.ResumeTiming();
        p.session.edits.sort();
        Player::settle();
    }
}

void BM_ListSearch(benchmark::State& state) {
    Player& p = player();
    // The word is set once, so each iteration repeats one search; BM_Sort has just restored all
    // kTracks tracks, so the hit count does not depend on the earlier deletions.
    p.search.setWord(QStringLiteral("album 12?/"));  // 10 albums: 120 hits
    for (auto _ : state) {
        p.search.search();
        Player::settle();
    }
}

// Benchmarks run in registration order, and the fixed iteration counts make the deletes remove a
// known number of times.
BENCHMARK(BM_SelectTrack)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_NextFolder)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DeleteOneTrack)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DeleteCd)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListSearch)->Unit(benchmark::kMillisecond)->Iterations(20);

// Google Benchmark's table, then one line per command against the goal.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    // Keeps each run's name and adjusted real time, which is per iteration and in the run's unit,
    // milliseconds here, for the summary table.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            rows_.emplace_back(run.run_name.function_name, run.GetAdjustedRealTime());
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %10s %8s  (library of %d tracks, both windows shown)\n", "command",
                    "mean ms", "goal", kTracks);
        for (const auto& [name, ms] : rows_) {
            std::printf("%-22s %10.2f %8s\n", name.c_str(), ms,
                        ms < kGoalMs ? "< 100 ms" : "MISSED");
        }
    }

private:
    std::vector<std::pair<std::string, double>> rows_;
};

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is forced only when no platform is set, so a caller can still pick one; this has
    // to happen before QApplication is created.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The application must exist before the first benchmark builds the Player and its widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
