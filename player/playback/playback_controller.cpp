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
    connect(&engine_, &MediaEngine::queuedStarted, this, &PlaybackController::onQueuedStarted);
    connect(&engine_, &MediaEngine::newStream, this,
            [this] { clipSeconds_ = std::max(engine_.durationSeconds(), 0.0); });
    connectQueueInvalidation();
    if (engine_.canQueueNext()) {
        // Tells the engine from the start that the follower of every track will be chosen.
        engine_.cancelQueued();
    }
}

void PlaybackController::connectQueueInvalidation() {
    // The next-track choice depends on the track list, the program and its position: any change
    // to them makes a queued choice stale.
    const auto watch = [this](QAbstractItemModel* model) {
        const auto drop = [this] { dropQueuedChoice(); };
        connect(model, &QAbstractItemModel::rowsInserted, this, drop);
        connect(model, &QAbstractItemModel::rowsRemoved, this, drop);
        connect(model, &QAbstractItemModel::rowsMoved, this, drop);
        connect(model, &QAbstractItemModel::modelReset, this, drop);
        connect(model, &QAbstractItemModel::layoutChanged, this, drop);
        connect(model, &QAbstractItemModel::dataChanged, this, drop);
    };
    watch(&tracks_);
    watch(&program_);
    connect(&program_, &ProgramList::currentIndexChanged, this,
            &PlaybackController::dropQueuedChoice);
}

// --- play modes -------------------------------------------------------------------------------

bool PlaybackController::setPlayMode(int mode) {
    if (!isValidPlayModeSelection(mode)) {
        return false;
    }
    dropQueuedChoice();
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
    dropQueuedChoice();
    draw(poolIndex);
}

void PlaybackController::draw(int poolIndex) {
    if (poolIndex < 0 || poolIndex >= pool_.size()) {
        return;
    }
    const QString path = pool_.at(poolIndex);
    const int track = firstTrackWithPath(path);
    if (track < 0) {
        return;
    }
    selectIndex(track);
    const auto match = [&path](const QString& p) {
        return p.compare(path, Qt::CaseInsensitive) == 0;
    };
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

int PlaybackController::firstTrackWithPath(const QString& path) const {
    const QStringList& paths = tracks_.paths();
    for (int i = 0; i < paths.size(); ++i) {
        if (paths.at(i).compare(path, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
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
    if (!queued_) {
        requestQueuedChoice();
    }
}

void PlaybackController::stop() {
    dropQueuedChoice();
    emit lyricsRestart();
    startPending_ = false;
    advancePending_ = false;
    endHandled_ = false;
    engine_.open(tracks_.currentPath());
    engine_.pause();
}

void PlaybackController::back() {
    failures_ = 0;
    dropQueuedChoice();
    selectIndex(navigation::back(tracks_.currentIndex(), tracks_.count()));
}

void PlaybackController::forward() {
    failures_ = 0;
    dropQueuedChoice();
    selectIndex(navigation::forward(tracks_.currentIndex(), tracks_.count()));
}

void PlaybackController::next() {
    failures_ = 0;
    advance();
}

void PlaybackController::folderStart() {
    failures_ = 0;
    dropQueuedChoice();
    selectIndex(navigation::folderStart(tracks_.paths(), tracks_.currentIndex()));
}

void PlaybackController::nextFolder() {
    failures_ = 0;
    dropQueuedChoice();
    selectIndex(
        navigation::nextFolder(tracks_.paths(), tracks_.currentIndex(), tracks_.currentCdName()));
}

void PlaybackController::resetToNoTrack() {
    dropQueuedChoice();
    startPending_ = false;
    advancePending_ = false;
    engine_.open(QString());
    tracks_.setListChange(false);
    emit noTrackState();
}

void PlaybackController::playProgramEntry(int index) {
    dropQueuedChoice();
    stepProgram(index);
}

void PlaybackController::stepProgram(int index) {
    if (!program_.setCurrentIndex(index) || index < 0) {
        return;
    }
    if (const auto track = programEntryTrackIndex(program_.at(index), tracks_.count())) {
        selectIndex(*track);
    }
}

// --- the next-track choice --------------------------------------------------------------------

void PlaybackController::advance() {
    dropQueuedChoice();
    apply(chooseNext());
}

void PlaybackController::advanceAtEnd() {
    if (queued_) {
        const NextChoice choice = std::move(*queued_);
        queued_.reset();
        apply(choice);
        return;
    }
    apply(chooseNext());
}

PlaybackController::NextChoice PlaybackController::chooseNext() {
    const QStringList& paths = tracks_.paths();
    const int count = tracks_.count();
    const int current = tracks_.currentIndex();
    NextChoice choice;
    switch (mode_) {
        case kShuffleOne:
        case kShuffleOneInCd:
        case kShuffleOneInProgram:
        case kShuffleOneOutOfProgram:
            choice.fromPool = true;
            choice.pool = pool_.isEmpty() ? buildPool(mode_, paths, current, program_) : pool_;
            if (!choice.pool.isEmpty()) {
                choice.poolIndex = random_.below(static_cast<int>(choice.pool.size()));
                choice.track = firstTrackWithPath(choice.pool.at(choice.poolIndex));
            }
            return choice;
        case kShuffleCd:
            choice.track = navigation::shuffleCd(paths, current, tracks_.currentCdName(), random_);
            return choice;
        case kRepeatOne:
            choice.track = current;
            return choice;
        case kRepeatCd:
            choice.track = navigation::repeatCd(paths, current, tracks_.currentCdName());
            return choice;
        case kProgram: {
            if (program_.isEmpty()) {
                choice.track = count > 0 ? 0 : -1;
                return choice;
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
            choice.programEntry = position;
            choice.track = programEntryTrackIndex(program_.at(position), count).value_or(-1);
            return choice;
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
            choice.track = navigation::skipProgramTracks(count, current, step, inProgram);
            return choice;
        }
        default:  // "REPEAT ALL", and no mode selected
            choice.track = navigation::forward(current, count);
            return choice;
    }
}

void PlaybackController::apply(const NextChoice& choice) {
    if (choice.fromPool) {
        pool_ = choice.pool;
        draw(choice.poolIndex);
    } else if (choice.programEntry >= 0) {
        stepProgram(choice.programEntry);
    } else {
        selectIndex(choice.track);
    }
}

void PlaybackController::selectIndex(int index) {
    if (index >= 0) {
        tracks_.select(index);
    }
}

// --- starting, ending, failing ----------------------------------------------------------------

void PlaybackController::onTrackSelected(const TrackSelection& selection) {
    if (adoptingQueued_ && selection.path == engine_.fileName()) {
        // The engine plays this file already: only the selection's own effects remain.
        endHandled_ = false;
        emit trackOpened(selection);
    } else {
        queued_.reset();  // opening drops the engine's queued file
        engine_.pause();
        clipSeconds_ = 0;
        engine_.open(selection.path);
        endHandled_ = false;
        emit trackOpened(selection);
        requestStart();
    }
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
        queueNextChoice();
    }
}

void PlaybackController::onEndOfStream() {
    if (endHandled_) {
        return;
    }
    endHandled_ = true;
    // A clip with next to nothing in it (an empty or cut-off file) ends at once; it counts
    // towards the round of failures, so that a list of such files stops instead of spinning.
    const double length = std::max(engine_.durationSeconds(), engine_.positionSeconds());
    if (countClip(length < kMinPlayedSeconds)) {
        emit playbackGaveUp();
        return;
    }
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
    if (countClip(true)) {
        emit playbackGaveUp();
        return;
    }
    emit trackEnded();
    requestAdvance();
}

bool PlaybackController::countClip(bool failed) {
    if (!failed) {
        failures_ = 0;
        return false;
    }
    return ++failures_ >= std::max(1, tracks_.count());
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
        advanceAtEnd();
    }
}

// --- the queued next-track choice -------------------------------------------------------------

void PlaybackController::dropQueuedChoice() {
    if (queued_) {
        queued_.reset();
        engine_.cancelQueued();
    }
    requestQueuedChoice();
}

void PlaybackController::requestQueuedChoice() {
    if (!engine_.canQueueNext() || queueRequested_) {
        return;
    }
    queueRequested_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            queueRequested_ = false;
            queueNextChoice();
        },
        Qt::QueuedConnection);
}

void PlaybackController::queueNextChoice() {
    // A choice follows a pending start; an ended or failed clip needs none.
    if (queued_ || !engine_.canQueueNext() || endHandled_ || startPending_ ||
        engine_.playState() == MediaEngine::Stopped) {
        return;
    }
    const QString current = tracks_.currentPath();
    if (current.isEmpty() || engine_.fileName() != current) {
        // The playing clip is no longer the current track (it was taken out of the list):
        // nothing is queued after it, and its end chooses afresh.
        engine_.cancelQueued();
        return;
    }
    queued_ = chooseNext();
    // The engine is told also when nothing is to follow, so that it does not wait for a file.
    const QString next = queued_->track >= 0 ? tracks_.at(queued_->track) : QString();
    if (next.isEmpty()) {
        engine_.cancelQueued();
    } else {
        engine_.queueNext(next);
    }
}

void PlaybackController::onQueuedStarted() {
    if (!queued_) {
        // Nothing of ours was queued: take it as the end of the track, which opens the right one.
        onEndOfStream();
        return;
    }
    const NextChoice choice = std::move(*queued_);
    queued_.reset();
    // The clip that ended counts as at an end of stream: one with next to nothing in it is a
    // failure, and a full round of them stops playback on the track that had them.
    const bool endedEmpty = clipSeconds_ < kMinPlayedSeconds;
    clipSeconds_ = 0;
    if (countClip(endedEmpty)) {
        engine_.open(tracks_.currentPath());
        emit playbackGaveUp();
        return;
    }
    emit trackEnded();
    adoptingQueued_ = true;
    apply(choice);
    adoptingQueued_ = false;
    requestQueuedChoice();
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
    if (queued_ && queued_->track >= 0) {
        return;  // the engine reports the hand-over or the end itself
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
