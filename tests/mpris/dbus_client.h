#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <functional>

namespace orvo::test {

// A second connection to the session bus that talks to the player's MPRIS object the way a
// desktop client does, and records the signals the player sends. Calls are asynchronous with
// the event loop running, so the player's side in the same thread can answer.
class DBusClient : public QObject {
    Q_OBJECT

public:
    DBusClient();
    ~DBusClient() override;

    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& args = {});
    // A property's value; maps arrive as QVariantMap. Invalid when the call fails.
    QVariant get(const QString& interface, const QString& property);
    QDBusMessage set(const QString& interface, const QString& property, const QVariant& value);
    bool serviceRegistered(const QString& name);

    // Makes sure every signal the player sent before now has been received.
    void sync();

    // The changed-properties maps of the player interface's PropertiesChanged, in order.
    QList<QVariantMap> playerChanges;
    // The positions of the Seeked signals, in order.
    QList<qlonglong> seeks;

    // Runs the event loop until `done` holds; false if it still does not after a generous wait
    // (a hang, not a measure of speed).
    static bool waitFor(const std::function<bool()>& done);

private slots:
    void onPropertiesChanged(const QDBusMessage& message);
    void onSeeked(qlonglong position);

private:
    QDBusMessage send(const QDBusMessage& message);

    QDBusConnection bus_;
};

// A D-Bus value as a plain Qt value: structures of maps become QVariantMap.
QVariant plainValue(const QVariant& value);

}  // namespace orvo::test
