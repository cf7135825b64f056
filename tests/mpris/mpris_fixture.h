#pragma once

#include "dbus_client.h"
#include "fakes/fake_media_engine.h"
#include "player/app/player_session.h"
#include "player/shell/mpris/mpris_mapping.h"
#include "player/shell/mpris/mpris_service.h"
#include "support/temp_folder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace orvo::test {

// The player's session over a fake engine on a private program folder, its MPRIS service on
// the session bus, and a client on a second connection.
class MprisTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.registerOnSessionBus()); }

    // Replaces the library, chooses the play mode and selects `current`; the selected track has
    // started playing on return.
    void load(const QStringList& paths, int current, int mode) {
        session.tracks.clear();
        session.tracks.append(paths);
        session.controller.setPlayMode(mode);
        session.tracks.select(current);
        QCoreApplication::processEvents();
        client.sync();
    }

    QVariant player(const char* property) {
        return client.get(mpris::kPlayerInterface, QString::fromLatin1(property));
    }
    QDBusMessage callPlayer(const char* method, const QVariantList& args = {}) {
        return client.call(mpris::kPlayerInterface, QString::fromLatin1(method), args);
    }

    TempFolder home;
    FakeMediaEngine engine;
    PlayerSession session{home.path(), engine, [](const QString&) { return false; },
                          [](const QString&) { return true; }};
    int raised = 0;
    int quitRequests = 0;
    MprisService service{session, [this] { ++raised; }, [this] { ++quitRequests; }};
    DBusClient client;
};

}  // namespace orvo::test
