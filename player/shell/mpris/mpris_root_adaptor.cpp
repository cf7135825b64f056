/*
 * Serves the MPRIS root interface: the identity properties come from fixed values and the MPRIS
 * mapping, and Raise and Quit forward to the functions given at construction. Quit is put off to
 * the event loop, so the D-Bus reply can go out before the player shuts down.
 */
#include "player/shell/mpris/mpris_root_adaptor.h"

#include "player/library/track_selection.h"
#include "player/shell/mpris/mpris_mapping.h"

#include <QTimer>

namespace orvo {

MprisRootAdaptor::MprisRootAdaptor(std::function<void()> raise, std::function<void()> quit,
                                   QObject* parent)
    : QDBusAbstractAdaptor(parent), raise_(std::move(raise)), quit_(std::move(quit)) {}

QString MprisRootAdaptor::identity() const {
    return kProductName;
}

QString MprisRootAdaptor::desktopEntry() const {
    return mpris::kDesktopEntry;
}

QStringList MprisRootAdaptor::supportedUriSchemes() const {
    return {QStringLiteral("file")};
}

QStringList MprisRootAdaptor::supportedMimeTypes() const {
    return mpris::supportedMimeTypes();
}

void MprisRootAdaptor::Raise() {
    // With an empty function the call does nothing, which matches CanRaise reporting false.
    if (raise_) {
        raise_();
    }
}

void MprisRootAdaptor::Quit() {
    if (quit_) {
        // A copy: the shut-down may destroy this adaptor while the function runs.
        QTimer::singleShot(0, this, [quit = quit_] { quit(); });
    }
}

}  // namespace orvo
