#pragma once

#include "player/library/track_selection.h"

#include <QObject>
#include <QStringList>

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

    // A track fails when the engine reports an error; playback moves on by the mode, but
    // after one full round of the list failing in a row it stops.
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
    void onTrackSelected(const TrackSelection& selection);
    void onEndOfStream();
    void onError(const QString& message);
    void requestStart();
    void startIfPending();
    void requestAdvance();
    void advanceIfPending();
    void advance();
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
    bool endHandled_ = false;  // the open clip's end has already been acted on
    bool scanMode_ = false;
    bool remainingTime_ = false;
    int failures_ = 0;
};

}  // namespace orvo
