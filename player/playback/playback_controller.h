#pragma once

#include "player/library/track_selection.h"

#include <QObject>
#include <QStringList>

#include <optional>

namespace orvo {

class MediaEngine;
class ProgramList;
class RandomSource;
class TrackList;

// Drives playback over the library: the play modes and their shuffle pool, the transport
// commands, the program-list click, starting freshly opened tracks and moving on when a track
// ends or fails. It owns no widgets; the main window calls its commands and shows what its
// signals report.
//
// Every movement selects a track in the TrackList; the selection opens the file and asks for a
// start, which happens once the current event has been handled, so of several tracks opened by
// one command only the last one plays.
//
// Gapless playback: with an engine that can queue, the next-track choice for the playing track
// is made ahead (once the track has started, and again after anything it depends on changed),
// by the same selection that runs at the end, and its file is queued in the engine. The choice
// changes nothing until the queued file actually starts: then the old track ends (trackEnded)
// and the choice is applied as at an end, selecting the track (trackOpened) without reopening
// the file. Every command (but pausing and resuming, which change nothing it depends on) and
// every change of the mode, the track list or the program drops the choice unmade, so the pool
// and the program position stay as if it had never been made; a fresh one is made once the
// command is done. When the engine cannot hand over, the same
// choice is applied at the end as without gapless playback.
class PlaybackController : public QObject {
    Q_OBJECT

public:
    PlaybackController(TrackList& tracks, ProgramList& program, MediaEngine& engine,
                       RandomSource& random, QObject* parent = nullptr);

    // The play mode (`OptionCombo`): -1 (none, acts as "REPEAT ALL") or 0..10.
    int playMode() const { return mode_; }
    // Chooses a mode: builds its shuffle pool for the current track; a program mode with an
    // empty program falls back to "SHUFFLE 1". With no track selected only the mode is kept.
    // Returns false for a value outside -1..10.
    bool setPlayMode(int mode);
    // The shuffle pool (`PlayList`): paths still to be drawn this round.
    const QStringList& pool() const { return pool_; }
    // Plays pool entry `poolIndex`: selects the first track with that path (case ignored) and
    // removes the entry; an emptied pool is rebuilt. An entry naming no track stays.
    void drawFromPool(int poolIndex);

    // Transport commands (`Playbtn`, `Stopbtn`, `Rebtn`, `Forbtn`, `Nextbtn`, `Recdbtn`,
    // `Forcdbtn`).
    void playPause();
    void stop();
    void back();
    void forward();
    void next();
    void folderStart();
    void nextFolder();
    // `Falsebtn`: closes the engine and leaves no track current; see noTrackState().
    void resetToNoTrack();

    // Plays the track that program entry `index` names (`List1` click); an entry naming no
    // track selects nothing.
    void playProgramEntry(int index);

    // The status tick (`Timer2`): cuts the track in intro scan and notices an end the engine
    // did not report.
    void statusTick();
    bool scanMode() const { return scanMode_; }
    void setScanMode(bool on) { scanMode_ = on; }
    bool remainingTimeShown() const { return remainingTime_; }
    void setRemainingTimeShown(bool on) { remainingTime_ = on; }
    // The time text for the status bar; empty when no track is open.
    QString timeText() const;

    // A track fails when the engine reports an error or ends with less than
    // kMinPlayedSeconds in it; playback moves on by the mode, but after one full round of the
    // list failing in a row it stops.
    static constexpr double kMinPlayedSeconds = 0.1;
    int failuresInARow() const { return failures_; }

signals:
    // A track was opened; the window shows it and the lyric display loads its lines.
    void trackOpened(const orvo::TrackSelection& selection);
    // The player went back to having no track: disable noTrackDisabledCommands(), caption
    // kNoTrackCaption, empty status panels, progress bar disabled.
    void noTrackState();
    // A track ended or was seeked/paused/stopped: the lyric display resets. Emitted before the
    // next track is chosen.
    void trackEnded();
    void lyricsRestart();
    void playModeChanged(int mode);
    void trackFailed(const QString& path, const QString& message);
    // Every track of a full round failed; playback has stopped.
    void playbackGaveUp();

private:
    // One next-track choice with its random draws made; applying it has the effects of the
    // selection it was made by.
    struct NextChoice {
        int track = -1;         // the track it selects; -1 none
        bool fromPool = false;  // a shuffle mode: draws pool entry `poolIndex` from `pool`
        QStringList pool;       // the pool to draw from (rebuilt when it was empty)
        int poolIndex = -1;
        int programEntry = -1;  // "PROGRAM": the program entry it steps to
    };

    NextChoice chooseNext();
    void apply(const NextChoice& choice);
    int firstTrackWithPath(const QString& path) const;
    void advanceAtEnd();
    void dropQueuedChoice();
    void requestQueuedChoice();
    void queueNextChoice();
    void onQueuedStarted();
    void connectQueueInvalidation();

    void onTrackSelected(const TrackSelection& selection);
    void onEndOfStream();
    void onError(const QString& message);
    // Counts a clip that ended or failed: a failed one (an error, or next to nothing played)
    // adds to the failures in a row, any other clears them. True once a whole round of the
    // list has failed in a row.
    bool countClip(bool failed);
    void requestStart();
    void startIfPending();
    void requestAdvance();
    void advanceIfPending();
    void advance();
    void draw(int poolIndex);
    void stepProgram(int index);
    void selectIndex(int index);
    void rebuildPool();

    TrackList& tracks_;
    ProgramList& program_;
    MediaEngine& engine_;
    RandomSource& random_;

    int mode_ = -1;
    QStringList pool_;
    bool startPending_ = false;
    bool startQueued_ = false;
    bool advancePending_ = false;
    bool advanceQueued_ = false;
    bool endHandled_ = false;           // the open clip's end has already been acted on
    std::optional<NextChoice> queued_;  // the choice whose file is queued in the engine
    bool queueRequested_ = false;
    bool adoptingQueued_ = false;  // selecting the track the engine has already started
    bool scanMode_ = false;
    bool remainingTime_ = false;
    int failures_ = 0;
    double clipSeconds_ = 0;  // the length of the open clip, once the engine has prepared it
};

}  // namespace orvo
