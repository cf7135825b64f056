// Test entry point of the desktop media control. Started with --no-bus-probe it instead runs
// the player's session and service once where no session bus exists, and exits 0 when the
// registration failed (1 when it unexpectedly succeeded), printing nothing.
#include "fakes/fake_media_engine.h"
#include "player/app/player_session.h"
#include "player/shell/mpris/mpris_service.h"
#include "support/temp_folder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string_view>

namespace {

int runWithoutBus() {
    orvo::test::TempFolder home;
    orvo::test::FakeMediaEngine engine;
    orvo::PlayerSession session(
        home.path(), engine, [](const QString&) { return false; },
        [](const QString&) { return true; });
    orvo::MprisService service(
        session, [] {}, [] {});
    const bool registered = service.registerOnSessionBus();
    session.tracks.append(QStringList{"/m/A/1.mp3", "/m/A/2.mp3"});
    session.tracks.select(0);
    service.refreshProperties();
    QCoreApplication::processEvents();
    session.controller.next();
    QCoreApplication::processEvents();
    return registered || session.tracks.currentIndex() != 1 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--no-bus-probe") {
        return runWithoutBus();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
