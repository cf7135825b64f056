#include "player/playback/playback_controller.h"

#include "common/track_path.h"
#include "player/library/play_mode.h"
#include "player/library/program_entry.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"
#include "player/playback/media_engine.h"
#include "player/playback/navigation.h"
#include "player/playback/play_pool.h"
#include "player/playback/random_source.h"
#include "player/playback/status_text.h"

#include <algorithm>

namespace orvo {

PlaybackController::PlaybackController(TrackList& tracks, ProgramList& program, MediaEngine& engine,
                                       RandomSource& random, QObject* parent)
    : QObject(parent), tracks_(tracks), program_(program), engine_(engine), random_(random) {
    connect(&tracks_, &TrackList::trackSelected, this, &PlaybackController::onTrackSelected);
    connect(&engine_, &MediaEngine::endOfStream, this, &PlaybackController::onEndOfStream);
    connect(&engine_, &MediaEngine::errorOccurred, this, &PlaybackController::onError);
}

// --- play modes -------------------------------------------------------------------------------

bool PlaybackController::setPlayMode(int mode) {
    if (!isValidPlayModeSelection(mode)) {
        return false;
    }
    if (mode_ != mode) {
        mode_ = mode;
        emit playModeChanged(mode);
    }
    if (tracks_.currentIndex() < 0) {
        return true;
    }
    pool_ = buildPool(mode, tracks_.paths(), tracks_.currentIndex(), program_);
    if (mode > kRepeatAll && program_.isEmpty()) {
        return setPlayMode(kShuffleOne);
    }
    return true;
}

void PlaybackController::rebuildPool() {
    setPlayMode(mode_);
}

void PlaybackController::drawFromPool(int poolIndex) {
    if (poolIndex < 0 || poolIndex >= pool_.size()) {
        return;
    }
    const QString path = pool_.at(poolIndex);
    const QStringList& paths = tracks_.paths();
    const auto match = [&path](const QString& p) {
        return p.compare(path, Qt::CaseInsensitive) == 0;
    };
    const auto track = std::find_if(paths.begin(), paths.end(), match);
    if (track == paths.end()) {
        return;
    }
    selectIndex(static_cast<int>(track - paths.begin()));
    // The selection may have rebuilt the pool (a new folder in "SHUFFLE 1 IN CD"); the drawn
    // track is taken out of whichever pool is current now.
    const auto entry = poolIndex < pool_.size() && pool_.at(poolIndex) == path
                           ? pool_.begin() + poolIndex
                           : std::find_if(pool_.begin(), pool_.end(), match);
    if (entry != pool_.end()) {
        pool_.erase(entry);
    }
    if (pool_.isEmpty()) {
        rebuildPool();
    }
}

// --- transport --------------------------------------------------------------------------------

void PlaybackController::playPause() {
    failures_ = 0;
    emit lyricsRestart();
    if (engine_.playState() == MediaEngine::Playing) {
        engine_.pause();
    } else {
        engine_.play();
    }
}

void PlaybackController::stop() {
    emit lyricsRestart();
    startPending_ = false;
    advancePending_ = false;
    endHandled_ = false;
    engine_.open(tracks_.currentPath());
    engine_.pause();
}

void PlaybackController::back() {
    failures_ = 0;
    selectIndex(navigation::back(tracks_.currentIndex(), tracks_.count()));
}

void PlaybackController::forward() {
    failures_ = 0;
    selectIndex(navigation::forward(tracks_.currentIndex(), tracks_.count()));
}

void PlaybackController::next() {
    failures_ = 0;
    advance();
}

void PlaybackController::folderStart() {
    failures_ = 0;
    selectIndex(navigation::folderStart(tracks_.paths(), tracks_.currentIndex()));
}

void PlaybackController::nextFolder() {
    failures_ = 0;
    selectIndex(
        navigation::nextFolder(tracks_.paths(), tracks_.currentIndex(), tracks_.currentCdName()));
}

void PlaybackController::resetToNoTrack() {
    startPending_ = false;
    advancePending_ = false;
    engine_.open(QString());
    tracks_.setListChange(false);
    emit noTrackState();
}

void PlaybackController::playProgramEntry(int index) {
    if (!program_.setCurrentIndex(index) || index < 0) {
        return;
    }
    if (const auto track = programEntryTrackIndex(program_.at(index), tracks_.count())) {
        selectIndex(*track);
    }
}

// --- the next-track choice --------------------------------------------------------------------

void PlaybackController::advance() {
    const QStringList& paths = tracks_.paths();
    const int count = tracks_.count();
    const int current = tracks_.currentIndex();
    switch (mode_) {
        case kShuffleOne:
        case kShuffleOneInCd:
        case kShuffleOneInProgram:
        case kShuffleOneOutOfProgram:
            if (pool_.isEmpty()) {
                pool_ = buildPool(mode_, paths, current, program_);
            }
            if (!pool_.isEmpty()) {
                drawFromPool(random_.below(static_cast<int>(pool_.size())));
            }
            return;
        case kShuffleCd:
            selectIndex(navigation::shuffleCd(paths, current, tracks_.currentCdName(), random_));
            return;
        case kRepeatOne:
            selectIndex(current);
            return;
        case kRepeatCd:
            selectIndex(navigation::repeatCd(paths, current, tracks_.currentCdName()));
            return;
        case kProgram: {
            if (program_.isEmpty()) {
                selectIndex(0);
                return;
            }
            // Entries that name no track (after tracks were deleted) are passed over, at most
            // one round of the program, instead of halting playback on them.
            int position = program_.currentIndex();
            for (int step = 0; step < program_.count(); ++step) {
                position = position == program_.count() - 1 || position < 0 ? 0 : position + 1;
                if (programEntryTrackIndex(program_.at(position), count)) {
                    break;
                }
            }
            playProgramEntry(position);
            return;
        }
        case kRepeatCdOutOfProgram:
        case kRepeatAllOutOfProgram: {
            const bool byCd = mode_ == kRepeatCdOutOfProgram;
            const QString firstCd = tracks_.currentCdName();
            const auto step = [&](int i) {
                if (!byCd) {
                    return navigation::forward(i, count);
                }
                return navigation::repeatCd(paths, i, i == current ? firstCd : cdNameOf(paths[i]));
            };
            const auto inProgram = [this](int i) { return program_.containsTrack(i); };
            selectIndex(navigation::skipProgramTracks(count, current, step, inProgram));
            return;
        }
        default:  // "REPEAT ALL", and no mode selected
            selectIndex(navigation::forward(current, count));
            return;
    }
}

void PlaybackController::selectIndex(int index) {
    if (index >= 0) {
        tracks_.select(index);
    }
}

// --- starting, ending, failing ----------------------------------------------------------------

void PlaybackController::onTrackSelected(const TrackSelection& selection) {
    engine_.pause();
    engine_.open(selection.path);
    endHandled_ = false;
    emit trackOpened(selection);
    requestStart();
    if (mode_ == kShuffleOneInCd && selection.cdChanged()) {
        rebuildPool();
    }
}

void PlaybackController::requestStart() {
    startPending_ = true;
    if (!startQueued_) {
        startQueued_ = true;
        QMetaObject::invokeMethod(this, &PlaybackController::startIfPending, Qt::QueuedConnection);
    }
}

void PlaybackController::startIfPending() {
    startQueued_ = false;
    if (startPending_) {
        startPending_ = false;
        engine_.play();
    }
}

void PlaybackController::onEndOfStream() {
    if (endHandled_) {
        return;
    }
    endHandled_ = true;
    failures_ = 0;
    emit trackEnded();
    requestAdvance();
}

void PlaybackController::onError(const QString& message) {
    emit trackFailed(engine_.fileName(), message);
    if (endHandled_) {
        return;
    }
    endHandled_ = true;
    startPending_ = false;
    if (++failures_ >= std::max(1, tracks_.count())) {
        emit playbackGaveUp();
        return;
    }
    emit trackEnded();
    requestAdvance();
}

void PlaybackController::requestAdvance() {
    advancePending_ = true;
    if (!advanceQueued_) {
        advanceQueued_ = true;
        QMetaObject::invokeMethod(this, &PlaybackController::advanceIfPending,
                                  Qt::QueuedConnection);
    }
}

void PlaybackController::advanceIfPending() {
    advanceQueued_ = false;
    if (advancePending_) {
        advancePending_ = false;
        advance();
    }
}

// --- status -----------------------------------------------------------------------------------

void PlaybackController::statusTick() {
    if (engine_.fileName().isEmpty()) {
        return;
    }
    const double position = engine_.positionSeconds();
    if (scanMode_ && introScanCutDue(position)) {
        advance();
        return;
    }
    // The engine reports the end itself; this catches an end it did not report. An unknown
    // duration (0 while a file is still loading) is not an end.
    const double duration = engine_.durationSeconds();
    if (!remainingTime_ && !endHandled_ && duration > 0 && position == duration) {
        endHandled_ = true;
        emit trackEnded();
        requestAdvance();
    }
}

QString PlaybackController::timeText() const {
    if (engine_.fileName().isEmpty()) {
        return {};
    }
    return orvo::timeText(engine_.positionSeconds(), engine_.durationSeconds(), remainingTime_);
}

}  // namespace orvo
