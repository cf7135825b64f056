/*
 * Exposes the player session over D-Bus as the MPRIS Player interface. Properties read the
 * session's track list, controller and engine each time they are asked, and canPlay() gates what
 * is reported. Commands check the matching can-property, then drive the controller or the engine.
 * The constructor forwards engine position jumps as Seeked signals, and onNewStream() keeps
 * streamFile_ to spot the same clip being opened again. Volume changes go to the engine, the
 * settings and the optional volumeApplied_ callback.
 */
#include "player/shell/mpris/mpris_player_adaptor.h"

#include "common/track_path.h"
#include "player/app/player_session.h"
#include "player/playback/media_engine.h"
#include "player/shell/mpris/mpris_mapping.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QFileInfo>
#include <QUrl>

#include <cmath>

namespace orvo {

namespace {

qlonglong microseconds(double seconds) {
    // MPRIS times are whole microseconds, and llround rounds to the nearest one: 1.5 s gives
    // 1500000.
    return static_cast<qlonglong>(std::llround(seconds * 1e6));
}

double seconds(qlonglong microseconds) {
    return static_cast<double>(microseconds) / 1e6;
}

}  // namespace

MprisPlayerAdaptor::MprisPlayerAdaptor(PlayerSession& session,
                                       std::function<void(int)> volumeApplied, QObject* parent)
    : QDBusAbstractAdaptor(parent), session_(session), volumeApplied_(std::move(volumeApplied)) {
    MediaEngine& engine = session_.engine();
    // Every engine position change is reported, with the new position converted to microseconds.
    connect(&engine, &MediaEngine::positionChanged, this,
            [this](double, double newSeconds) { emit Seeked(microseconds(newSeconds)); });
    connect(&engine, &MediaEngine::newStream, this, &MprisPlayerAdaptor::onNewStream);
}

void MprisPlayerAdaptor::onNewStream() {
    // Stop and "REPEAT 1" open the same clip again: a jump back to its start.
    const QString file = session_.engine().fileName();
    // Only a reopened file emits Seeked. streamFile_ is updated in every case, so the next stream
    // is compared with this one.
    if (file == streamFile_) {
        emit Seeked(position());
    }
    streamFile_ = file;
}

// --- state ------------------------------------------------------------------------------------

bool MprisPlayerAdaptor::canPlay() const {
    // A playable state needs both a current track in the list and a file loaded in the engine;
    // without it, most properties give the stopped, no-track answers.
    return session_.tracks.currentIndex() >= 0 && !session_.engine().fileName().isEmpty();
}

bool MprisPlayerAdaptor::canSeek() const {
    // A stream whose duration is zero or unknown cannot be seeked.
    return canPlay() && session_.engine().durationSeconds() > 0;
}

bool MprisPlayerAdaptor::canGoNext() const {
    // With a single track there is no other track to move to.
    return canPlay() && session_.tracks.count() > 1;
}

bool MprisPlayerAdaptor::isPlaying() const {
    return session_.engine().playState() == MediaEngine::Playing;
}

QString MprisPlayerAdaptor::playbackStatus() const {
    // Without a playable track the status is Stopped, whatever the engine reports.
    return canPlay() ? mpris::playbackStatusName(session_.engine().playState())
                     : mpris::playbackStatusName(MediaEngine::Stopped);
}

QString MprisPlayerAdaptor::loopStatus() const {
    return mpris::loopStatusName(session_.controller.playMode());
}

bool MprisPlayerAdaptor::shuffle() const {
    return mpris::playModeShuffles(session_.controller.playMode());
}

QString MprisPlayerAdaptor::currentTrackId() const {
    return canPlay() ? mpris::trackId(session_.tracks.currentIndex()) : mpris::kNoTrackId;
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    QVariantMap data;
    // mpris:trackid is inserted every time; when nothing is playable it holds the NoTrack path.
    data.insert(QStringLiteral("mpris:trackid"),
                QVariant::fromValue(QDBusObjectPath(currentTrackId())));
    if (!canPlay()) {
        return data;
    }
    const MediaEngine& engine = session_.engine();
    const QString path = engine.fileName();
    data.insert(
        QStringLiteral("xesam:url"),
        QString::fromUtf8(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded()));
    const QString title = engine.clipTitle();
    // A clip without a title shows its file name instead.
    data.insert(QStringLiteral("xesam:title"), title.isEmpty() ? fileNameOf(path) : title);
    if (const QString author = engine.clipAuthor(); !author.isEmpty()) {
        // xesam:artist is a list of strings, so the single author is wrapped in one.
        data.insert(QStringLiteral("xesam:artist"), QStringList{author});
    }
    if (const QString cd = cdNameOf(path); !cd.isEmpty()) {
        data.insert(QStringLiteral("xesam:album"), cd);
    }
    if (const double duration = engine.durationSeconds(); duration > 0) {
        // The length is sent only when the duration is known, in microseconds.
        data.insert(QStringLiteral("mpris:length"), microseconds(duration));
    }
    return data;
}

double MprisPlayerAdaptor::volume() const {
    return mpris::gainFromVolume(session_.engine().volume());
}

void MprisPlayerAdaptor::setVolume(double gain) {
    // A NaN gain is ignored, because volumeFromGain would read it as the quietest volume.
    if (std::isnan(gain)) {
        return;
    }
    // What the volume bar does: the engine's volume and the setting saved at exit.
    const int volume = mpris::volumeFromGain(gain);
    session_.engine().setVolume(volume);
    session_.settings.volume = volume;
    // volumeApplied_ may be empty; when it is set, it receives the engine volume that was just
    // applied.
    if (volumeApplied_) {
        volumeApplied_(volume);
    }
}

qlonglong MprisPlayerAdaptor::position() const {
    return canPlay() ? microseconds(session_.engine().positionSeconds()) : 0;
}

// --- commands ---------------------------------------------------------------------------------

void MprisPlayerAdaptor::Next() {
    if (canGoNext()) {
        session_.controller.next();
    }
}

void MprisPlayerAdaptor::Previous() {
    if (canGoPrevious()) {
        session_.controller.back();
    }
}

void MprisPlayerAdaptor::Pause() {
    // Pause and Play both call playPause(); the isPlaying() checks make Pause act only while
    // playing and Play only while not playing.
    if (canPause() && isPlaying()) {
        session_.controller.playPause();
    }
}

void MprisPlayerAdaptor::PlayPause() {
    if (canPause()) {
        session_.controller.playPause();
    }
}

void MprisPlayerAdaptor::Stop() {
    // Stop needs only a playable track.
    if (canPlay()) {
        session_.controller.stop();
    }
}

void MprisPlayerAdaptor::Play() {
    if (canPlay() && !isPlaying()) {
        session_.controller.playPause();
    }
}

void MprisPlayerAdaptor::Seek(qlonglong offset) {
    if (!canSeek()) {
        return;
    }
    MediaEngine& engine = session_.engine();
    // offset is relative and may be negative. Example: at 10 s of a 200 s clip, an offset of
    // 195000000 µs gives 205 s, which is past the end, so Next() runs instead.
    const double target = engine.positionSeconds() + seconds(offset);
    if (target > engine.durationSeconds()) {
        Next();
        return;
    }
    // A target before the start is clamped to 0.
    engine.seek(std::max(0.0, target));
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    // A position for another track id is stale and is ignored, as are negative positions and
    // positions past the end.
    if (!canSeek() || trackId.path() != currentTrackId() || position < 0 ||
        seconds(position) > session_.engine().durationSeconds()) {
        return;
    }
    session_.engine().seek(seconds(position));
}

void MprisPlayerAdaptor::OpenUri(const QString& uri, const QDBusMessage& call) {
    const QUrl url(uri);
    if (!url.isLocalFile()) {
        call.setDelayedReply(true);  // the error below is the reply
        // A URI that is not a local file is refused with a NotSupported error sent on the session
        // bus.
        QDBusConnection::sessionBus().send(call.createErrorReply(
            QDBusError::NotSupported, QStringLiteral("Only file URIs can be opened: ") + uri));
        return;
    }
    // A local path is passed to applyHandoff(), and QtDBus sends the normal empty reply.
    session_.applyHandoff(url.toLocalFile());
}

}  // namespace orvo
