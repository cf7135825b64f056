// The next-track choice and pool building on a 100,000-track library (goal: each well under
// 100 ms, so a key press never stalls the window).
#include "fakes/fake_media_engine.h"
#include "player/library/play_mode.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"
#include "player/playback/playback_controller.h"
#include "player/playback/random_source.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTracks = 100000;

// The controller is declared last so it is constructed after the four members it is given.
struct Player {
    orvo::TrackList tracks;
    orvo::ProgramList program;
    orvo::test::FakeMediaEngine engine;
    orvo::ClockSeededRandom random;
    orvo::PlaybackController controller{tracks, program, engine, random};

    explicit Player(int programEntries = 0) {
        QStringList paths;
        paths.reserve(kTracks);
        for (int i = 0; i < kTracks; ++i) {
            // 120 tracks per artist and 12 per album; for example, i = 250 gives Artist 2, Album
            // 20, "10.mp3".
            paths << QStringLiteral("/home/u/Music/Artist %1/Album %2/%3.mp3")
                         .arg(i / 120)
                         .arg(i / 12)
                         .arg(i % 12);
        }
        tracks.append(paths);
        QStringList entries;
        for (int i = 0; i < programEntries; ++i) {
            // Entries are five-digit zero-padded strings from 1 to 99999; for example, i = 2 gives
            // "00015".
            entries << QStringLiteral("%1").arg(i * 7 % 99999 + 1, 5, 10, QLatin1Char('0'));
        }
        program.insert(entries);
        // Selects track 50000, the middle of the list.
        tracks.select(kTracks / 2);
    }
};

void BM_ChooseMode(benchmark::State& state) {
    Player p(1000);
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Setting the mode each iteration times the pool build; reading the pool's size keeps the
        // result in use.
        p.controller.setPlayMode(mode);
        benchmark::DoNotOptimize(p.controller.pool().size());
    }
    state.SetLabel(orvo::playModeNames()[mode].toStdString());
}
BENCHMARK(BM_ChooseMode)
    ->Arg(orvo::kShuffleOne)
    ->Arg(orvo::kShuffleOneInCd)
    ->Arg(orvo::kShuffleOneInProgram)
    ->Arg(orvo::kShuffleOneOutOfProgram)
    ->Unit(benchmark::kMillisecond);

void BM_Next(benchmark::State& state) {
    Player p(1000);
    const int mode = static_cast<int>(state.range(0));
    p.controller.setPlayMode(mode);
    for (auto _ : state) {
        p.controller.next();
        // Events posted by next() are handled inside the timed iteration, so their cost counts.
        QCoreApplication::processEvents();
    }
    state.SetLabel(orvo::playModeNames()[mode].toStdString());
}
BENCHMARK(BM_Next)
    ->Arg(orvo::kShuffleOne)
    ->Arg(orvo::kShuffleCd)
    ->Arg(orvo::kRepeatCd)
    ->Arg(orvo::kProgram)
    ->Arg(orvo::kShuffleOneOutOfProgram)
    ->Arg(orvo::kRepeatAllOutOfProgram)
    ->Unit(benchmark::kMillisecond);

void BM_FolderCommands(benchmark::State& state) {
    // Built with no program entries, unlike the other benchmarks.
    Player p;
    for (auto _ : state) {
        // Both folder commands run in each iteration, so the time is for the pair.
        p.controller.nextFolder();
        p.controller.folderStart();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FolderCommands)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
