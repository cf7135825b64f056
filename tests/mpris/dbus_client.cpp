/*
 * Implements the test client's D-Bus side: a separately named session-bus connection,
 * subscriptions to the player's `PropertiesChanged` and `Seeked` signals, and method calls that
 * wait for their replies while the event loop keeps running. `call`, `get` and `set` each build a
 * message and go through `send`, which relies on `waitFor`. `get` and the signal handlers unwrap
 * D-Bus containers through `plainValue` before values reach the tests.
 */
#include "dbus_client.h"

#include "player/shell/mpris/mpris_mapping.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>

namespace orvo::test {

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// `connectToBus` given a name already in use returns that existing connection, so each client gets
// a fresh name such as `mpris-test-client-1`, then `-2`, and so on.
QString nextConnectionName() {
    static int count = 0;
    return QStringLiteral("mpris-test-client-%1").arg(++count);
}

}  // namespace

// Unwraps recursively: a `QDBusVariant` yields its content, a `QDBusArgument` is read as a map
// whose values are each unwrapped too, and anything else is returned as it stands.
QVariant plainValue(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        return plainValue(value.value<QDBusVariant>().variant());
    }
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        QVariantMap map = qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
        for (auto it = map.begin(); it != map.end(); ++it) {
            it.value() = plainValue(it.value());
        }
        return map;
    }
    return value;
}

DBusClient::DBusClient()
    : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, nextConnectionName())) {
    bus_.connect(mpris::kServiceName, mpris::kObjectPath, kProperties,
                 QStringLiteral("PropertiesChanged"), this,
                 SLOT(onPropertiesChanged(QDBusMessage)));
    bus_.connect(mpris::kServiceName, mpris::kObjectPath, mpris::kPlayerInterface,
                 QStringLiteral("Seeked"), this, SLOT(onSeeked(qlonglong)));
}

DBusClient::~DBusClient() {
    // Closing the named connection lets the next client start on a connection of its own.
    QDBusConnection::disconnectFromBus(bus_.name());
}

bool DBusClient::waitFor(const std::function<bool()>& done) {
    // Twenty seconds.
    const QDeadlineTimer deadline(20'000);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // Blocks for up to 10 ms waiting for new events, so the loop neither spins nor stalls the
        // player's reply.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    // One more pass handles events that arrived together with the one that made `done` true, such
    // as signals queued near the reply.
    QCoreApplication::processEvents();
    return true;
}

QDBusMessage DBusClient::send(const QDBusMessage& message) {
    QDBusPendingCall pending = bus_.asyncCall(message);
    waitFor([&pending] { return pending.isFinished(); });
    return pending.reply();
}

QDBusMessage DBusClient::call(const QString& interface, const QString& method,
                              const QVariantList& args) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(mpris::kServiceName, mpris::kObjectPath, interface, method);
    message.setArguments(args);
    return send(message);
}

QVariant DBusClient::get(const QString& interface, const QString& property) {
    QDBusMessage message = QDBusMessage::createMethodCall(mpris::kServiceName, mpris::kObjectPath,
                                                          kProperties, QStringLiteral("Get"));
    message << interface << property;
    const QDBusMessage reply = send(message);
    // Error replies and replies without arguments become an invalid `QVariant`.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return plainValue(reply.arguments().constFirst());
}

QDBusMessage DBusClient::set(const QString& interface, const QString& property,
                             const QVariant& value) {
    QDBusMessage message = QDBusMessage::createMethodCall(mpris::kServiceName, mpris::kObjectPath,
                                                          kProperties, QStringLiteral("Set"));
    // `Properties.Set` takes its value wrapped as a D-Bus variant.
    message << interface << property << QVariant::fromValue(QDBusVariant(value));
    return send(message);
}

bool DBusClient::serviceRegistered(const QString& name) {
    return bus_.interface()->isServiceRegistered(name).value();
}

void DBusClient::sync() {
    // A property read is answered in the player's thread after everything queued before it,
    // and the bus keeps one sender's messages in order.
    get(mpris::kRootInterface, QStringLiteral("Identity"));
}

void DBusClient::onPropertiesChanged(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    // The three arguments are the interface name, the changed map and the invalidated names. Only
    // changes of the player interface are kept.
    if (args.size() == 3 && args[0].toString() == mpris::kPlayerInterface) {
        playerChanges << plainValue(args[1]).toMap();
    }
}

void DBusClient::onSeeked(qlonglong position) {
    seeks << position;
}

}  // namespace orvo::test
