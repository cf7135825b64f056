/*
 * Publishes the player on the session bus under the MPRIS name and object path, exporting the
 * player and root adaptors together as children of this one object. Engine, controller, track-list
 * and session signals all lead to refreshProperties, which folds a burst of events into one queued
 * announceChanges. announceChanges reads the player adaptor's current values, compares them with
 * the last announced snapshot, and sends one PropertiesChanged carrying only the differences.
 * Nothing is announced until registerOnSessionBus has succeeded.
 */
#include "player/shell/mpris/mpris_service.h"

#include "player/app/player_session.h"
#include "player/playback/media_engine.h"
#include "player/shell/mpris/mpris_mapping.h"
#include "player/shell/mpris/mpris_player_adaptor.h"
#include "player/shell/mpris/mpris_root_adaptor.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace orvo {

MprisService::MprisService(PlayerSession& session, std::function<void()> raise,
                           std::function<void()> quit, QObject* parent)
    : QObject(parent),
      session_(session),
      player_(new MprisPlayerAdaptor(
          session,
          [this](int volume) {
              // Volume changes are not among the signals connected below, so a client's volume
              // change triggers its own announcement here.
              emit volumeApplied(volume);
              refreshProperties();
          },
          this)) {
    // Parented to the service, so ExportAdaptors exports it with the player adaptor; no pointer
    // needs to be kept.
    new MprisRootAdaptor(std::move(raise), std::move(quit), this);
    MediaEngine& engine = session_.engine();
    connect(&engine, &MediaEngine::playStateChanged, this, &MprisService::refreshProperties);
    connect(&engine, &MediaEngine::newStream, this, &MprisService::refreshProperties);
    PlaybackController& controller = session_.controller;
    connect(&controller, &PlaybackController::trackOpened, this, &MprisService::refreshProperties);
    connect(&controller, &PlaybackController::noTrackState, this, &MprisService::refreshProperties);
    connect(&controller, &PlaybackController::playModeChanged, this,
            &MprisService::refreshProperties);
    TrackList& tracks = session_.tracks;
    connect(&tracks, &TrackList::currentIndexChanged, this, &MprisService::refreshProperties);
    connect(&tracks, &TrackList::rowsInserted, this, &MprisService::refreshProperties);
    connect(&tracks, &TrackList::rowsRemoved, this, &MprisService::refreshProperties);
    connect(&tracks, &TrackList::modelReset, this, &MprisService::refreshProperties);
    connect(&session_, &PlayerSession::settingsApplied, this, &MprisService::refreshProperties);
}

MprisService::~MprisService() {
    // Only a successful registration is undone, so a failed or skipped one leaves nothing to
    // release.
    if (registered_) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(mpris::kServiceName);
        bus.unregisterObject(mpris::kObjectPath);
    }
}

bool MprisService::registerOnSessionBus() {
    if (registered_) {
        return true;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    // The object first, so that a client reacting to the name finds it.
    if (!bus.registerObject(mpris::kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        return false;
    }
    // When the name is taken, the object is unexported again, so a failed registration leaves the
    // bus as it was.
    if (!bus.registerService(mpris::kServiceName)) {
        bus.unregisterObject(mpris::kObjectPath);
        return false;
    }
    registered_ = true;
    // This is the baseline: values current at registration are not announced, only later changes.
    announced_ = announcedProperties();
    return true;
}

void MprisService::refreshProperties() {
    // Before registration there is nobody to tell. While a call is already queued, more events add
    // nothing, because the queued call reads the state as it is when it runs.
    if (!registered_ || refreshQueued_) {
        return;
    }
    refreshQueued_ = true;
    QMetaObject::invokeMethod(this, &MprisService::announceChanges, Qt::QueuedConnection);
}

QVariantMap MprisService::announcedProperties() const {
    const MprisPlayerAdaptor& p = *player_;
    return {
        {QStringLiteral("PlaybackStatus"), p.playbackStatus()},
        {QStringLiteral("LoopStatus"), p.loopStatus()},
        {QStringLiteral("Shuffle"), p.shuffle()},
        {QStringLiteral("Metadata"), p.metadata()},
        {QStringLiteral("Volume"), p.volume()},
        {QStringLiteral("CanGoNext"), p.canGoNext()},
        {QStringLiteral("CanGoPrevious"), p.canGoPrevious()},
        {QStringLiteral("CanPlay"), p.canPlay()},
        {QStringLiteral("CanPause"), p.canPause()},
        {QStringLiteral("CanSeek"), p.canSeek()},
    };
}

void MprisService::announceChanges() {
    // Cleared first, so a change made after this point queues a new announcement instead of being
    // lost.
    refreshQueued_ = false;
    const QVariantMap now = announcedProperties();
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (announced_.value(it.key()) != it.value()) {
            changed.insert(it.key(), it.value());
        }
    }
    announced_ = now;
    if (changed.isEmpty()) {
        return;
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        mpris::kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The arguments follow the PropertiesChanged signature: the interface name, the changed
    // values, and an empty list of invalidated properties.
    signal << mpris::kPlayerInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace orvo
