#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

#include <functional>

namespace orvo {

// The org.mpris.MediaPlayer2 interface: who the player is, and raising or quitting it. D-Bus
// names its properties and methods; the Qt names below are those names.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    // An empty `raise` or `quit` makes that ability unavailable (CanRaise / CanQuit false).
    MprisRootAdaptor(std::function<void()> raise, std::function<void()> quit, QObject* parent);

    bool canQuit() const { return static_cast<bool>(quit_); }
    bool canRaise() const { return static_cast<bool>(raise_); }
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

public slots:
    void Raise();
    // Quits after the call has been answered, through the player's own shut-down.
    void Quit();

private:
    std::function<void()> raise_;
    std::function<void()> quit_;
};

}  // namespace orvo
