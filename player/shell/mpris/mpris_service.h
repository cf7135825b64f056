#pragma once

#include <QObject>
#include <QVariantMap>

#include <functional>

namespace orvo {

class MprisPlayerAdaptor;
class PlayerSession;

// The player on the desktop's media control (MPRIS 2): media keys, the desktop's sound menu and
// tools such as playerctl see it as org.mpris.MediaPlayer2.orvo_p at /org/mpris/MediaPlayer2.
// It reports the session's state and drives it through the session's own commands, and tells
// clients what changed (PropertiesChanged, once per event, for the playback status, the
// metadata, the volume, the abilities and the play mode's shuffle and loop; Seeked for jumps).
//
// `raise` shows the player's windows and `quit` ends the player through its normal shut-down;
// either may be empty. `session` must outlive the service.
class MprisService : public QObject {
    Q_OBJECT

public:
    MprisService(PlayerSession& session, std::function<void()> raise, std::function<void()> quit,
                 QObject* parent = nullptr);
    ~MprisService() override;

    // Exports the interfaces and takes the player's name on the session bus. Returns false,
    // saying nothing, when there is no session bus or the name is taken: the player then runs
    // without desktop media control.
    bool registerOnSessionBus();
    bool isRegistered() const { return registered_; }

public slots:
    // Announces, once the current event is handled, whatever changed since the last
    // announcement. The session's own signals already lead here; connect what the session does
    // not signal, such as the window's volume bar moving.
    void refreshProperties();

signals:
    // A client set the volume (hundredths of a decibel, already applied to the engine and the
    // settings); the window's volume bar should show it.
    void volumeApplied(int hundredthsOfDecibel);

private:
    QVariantMap announcedProperties() const;
    void announceChanges();

    PlayerSession& session_;
    MprisPlayerAdaptor* player_;
    bool registered_ = false;
    bool refreshQueued_ = false;
    QVariantMap announced_;
};

}  // namespace orvo
