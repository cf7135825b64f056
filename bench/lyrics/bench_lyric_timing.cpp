// How late lyric lines appear: plays a 100-line lyric file against an engine whose position
// follows the wall clock, with the display's real timers in a real event loop, and measures for
// each text line the time from its due moment (stamp - 0.3 s) to its currentTextChanged signal.
// The goal is at most 20 ms; a second, shorter pass with the due timer cut off shows what the
// 200 ms polling tick alone gives (up to 200 ms late, and lines skipped).
// Alongside, a plain precise timer aimed at known moments shows how late this machine wakes an
// event loop at all, so that scheduling delays can be told apart from the display's own lag.
#include "lyricfile/lyric_file.h"
#include "player/lyrics/lyric_display.h"
#include "player/playback/media_engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kLines = 100;
constexpr int kPolledLines = 40;
constexpr double kGoalMs = 20.0;

// Plays in real time: the position is the wall-clock time spent playing.
class WallClockEngine : public orvo::MediaEngine {
public:
    void open(const QString& path) override {
        file_ = path;
        offset_ = 0;
        setState(Paused);
    }
    QString fileName() const override { return file_; }
    void play() override {
        clock_.start();
        setState(Playing);
    }
    void pause() override {
        offset_ = positionSeconds();
        setState(Paused);
    }
    PlayState playState() const override { return state_; }
    double positionSeconds() const override {
        return state_ == Playing ? offset_ + clock_.nsecsElapsed() / 1e9 : offset_;
    }
    double durationSeconds() const override { return 600; }
    void seek(double seconds) override {
        const double old = positionSeconds();
        offset_ = seconds;
        clock_.start();
        emit positionChanged(old, seconds);
    }
    int volume() const override { return 0; }
    void setVolume(int) override {}
    int displaySize() const override { return 0; }
    void setDisplaySize(int) override {}
    QSize naturalVideoSize() const override { return {}; }
    QString clipTitle() const override { return {}; }
    QString clipAuthor() const override { return {}; }

    // Wall-clock nanoseconds since play() (valid while playing from 0 without seeks).
    qint64 playingNs() const { return clock_.nsecsElapsed(); }

private:
    void setState(PlayState state) {
        state_ = state;
        emit playStateChanged(state);
    }

    QString file_;
    PlayState state_ = Stopped;
    double offset_ = 0;
    QElapsedTimer clock_;
};

struct Summary {
    double median, p95, worst, earliest;
};

// Lines that were never shown (NaN) are left out.
Summary summarize(std::vector<double> ms) {
    ms.erase(std::remove_if(ms.begin(), ms.end(), [](double v) { return std::isnan(v); }),
             ms.end());
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[static_cast<size_t>(q * (ms.size() - 1))]; };
    return {at(0.5), at(0.95), ms.back(), ms.front()};
}

// Fires a precise single-shot timer at fixed moments and records how late each wake-up is.
class WakeProbe : public QObject {
public:
    explicit WakeProbe(int intervalMs) : intervalMs_(intervalMs) {
        clock_.start();
        arm();
    }
    const std::vector<double>& lateMs() const { return late_; }

private:
    void arm() {
        next_ += intervalMs_;
        const qint64 wait = std::max<qint64>(0, next_ - clock_.elapsed());
        QTimer::singleShot(static_cast<int>(wait), Qt::PreciseTimer, this, [this] {
            late_.push_back(clock_.nsecsElapsed() / 1e6 - static_cast<double>(next_));
            arm();
        });
    }

    int intervalMs_;
    qint64 next_ = 0;
    QElapsedTimer clock_;
    std::vector<double> late_;
};

struct Pass {
    std::vector<double> lagMs;  // per text line; NaN when it was never shown
    std::vector<double> wakeLateMs;
    double lastDueSeconds = 0;
};

// Writes a lyric file of `lineCount` text lines, stamped in hundredths 0.15-0.4 s apart (fixed
// seed), plays it in real time and records when each line appears. With `dueTimer` false the
// display's due timer is cut off, leaving only the 200 ms polling tick, for comparison.
Pass playLyrics(int lineCount, bool dueTimer) {
    QTemporaryDir dir;
    const QString track = dir.filePath(QStringLiteral("song.mp3"));
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> gap(15, 40);
    QStringList lines = {QStringLiteral("Title"), QStringLiteral("0$255")};
    std::vector<double> dueSeconds;
    int hundredths = 100;
    for (int i = 0; i < lineCount; ++i) {
        hundredths += gap(rng);
        const double stamp = hundredths / 100.0;
        lines << QStringLiteral("%1;line %2").arg(stamp).arg(i);
        dueSeconds.push_back(stamp - orvo::LyricDisplay::kLeadSeconds);
    }
    orvo::saveLyricFile(orvo::lyricPathFor(track), lines);

    WallClockEngine engine;
    orvo::LyricDisplay display(engine, [](const QString&) { return true; });
    if (!dueTimer) {
        QObject::disconnect(display.findChild<QTimer*>(QStringLiteral("LyricDueTimer")),
                            &QTimer::timeout, nullptr, nullptr);
    }
    Pass pass;
    pass.lagMs.assign(lineCount, std::nan(""));
    pass.lastDueSeconds = dueSeconds.back();
    QEventLoop loop;
    QObject::connect(&display, &orvo::LyricDisplay::currentTextChanged, [&](const QString& text) {
        if (!text.startsWith(QStringLiteral("line "))) {
            return;
        }
        const int index = text.mid(5).toInt();
        pass.lagMs[index] = engine.playingNs() / 1e6 - dueSeconds[index] * 1000.0;
        if (index == lineCount - 1) {
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        }
    });

    engine.open(track);
    display.loadForTrack(track);
    engine.play();
    WakeProbe probe(97);
    QTimer::singleShot(static_cast<int>(dueSeconds.back() * 1000) + 2000, &loop, &QEventLoop::quit);
    loop.exec();
    pass.wakeLateMs = probe.lateMs();
    return pass;
}

void report(const char* name, const Pass& pass) {
    const auto missed =
        std::count_if(pass.lagMs.begin(), pass.lagMs.end(), [](double v) { return std::isnan(v); });
    const Summary lag = summarize(pass.lagMs);
    const Summary wake = summarize(pass.wakeLateMs);
    std::printf("%s: %zu lines over %.1f s, skipped (never shown): %ld\n", name, pass.lagMs.size(),
                pass.lastDueSeconds, static_cast<long>(missed));
    std::printf("  shown after due time: median %6.2f ms, p95 %6.2f ms, worst %6.2f ms\n",
                lag.median, lag.p95, lag.worst);
    std::printf(
        "  timer wake-up lateness of this machine (plain precise timer): median %.2f ms, "
        "p95 %.2f ms, worst %.2f ms\n",
        wake.median, wake.p95, wake.worst);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Pass timed = playLyrics(kLines, true);
    const Pass polled = playLyrics(kPolledLines, false);
    report("due timer + 200 ms tick", timed);
    report("200 ms tick only (for comparison)", polled);
    const Summary lag = summarize(timed.lagMs);
    const bool allShown = std::none_of(timed.lagMs.begin(), timed.lagMs.end(),
                                       [](double v) { return std::isnan(v); });
    std::printf("goal: every line within %.0f ms of its due time, none early: %s\n", kGoalMs,
                allShown && lag.worst <= kGoalMs && lag.earliest >= 0 ? "met" : "MISSED");
    return 0;
}
