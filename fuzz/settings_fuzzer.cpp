// The settings file (orvo_p.ini) at start-up: parsed, written back unchanged, and restored into
// a player session beside a good library, program and key file.
#include "fuzz_support.h"
#include "player/app/player_session.h"
#include "player/library/list_files.h"
#include "player/library/player_settings.h"
#include "player/library/startup_plan.h"
#include "player/shell/key_bindings.h"
#include "scripted_media_engine.h"

#include <QCoreApplication>
#include <QDir>

using namespace orvo;

namespace {

// Writes a library of 12 tracks in three folders, a two-entry program and the default key
// bindings. This runs once at initialisation, so only the settings file changes between inputs.
void writeGoodFiles(const QString& folder) {
    QStringList tracks;
    for (int i = 0; i < 12; ++i) {
        tracks << QStringLiteral("/music/cd%1/%2.mp3").arg(i / 4).arg(i);
    }
    const QDir dir(folder);
    // All three writes must succeed, or the target aborts before any input runs.
    fuzz::require(bool(writeExtendedList(dir.filePath(kDefaultListFile), tracks, 2, 5)) &&
                      bool(writeProgramFile(dir.filePath(kProgramFile),
                                            {QStringLiteral("00002"), QStringLiteral("00005")})) &&
                      bool(KeyBindings::defaults().save(dir.filePath(kKeyBindingsFile))),
                  "cannot write the start-up files");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    writeGoodFiles(fuzz::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const std::optional<PlayerSettings> parsed = parseSettings(fuzz::linesOf(bytes));
    // Only settings that parse get the round trip. Their written lines must parse again to the
    // same lines, so one write is a fixed point.
    if (parsed) {
        const QStringList written = parsed->toLines();
        const std::optional<PlayerSettings> again = parseSettings(written);
        fuzz::require(again && again->toLines() == written, "settings do not read back");
    }

    const QString folder = fuzz::scratchFolder();
    fuzz::writeScratchFile(kSettingsFile, bytes);
    // Advanced mode with no scanner leaves the saved library in place.
    const StartupDecision decision = prepareStartup(folder, QString(), nullptr);
    fuzz::require(decision.SettingsReadFailed == false, "written settings cannot be read");
    fuzz::ScriptedMediaEngine engine;
    PlayerSession session(
        folder, engine, [](const QString&) { return true; }, [](const QString&) { return true; });
    // When restore returns false, the session falls back to first-run defaults. finishStartup runs
    // in both cases.
    if (!session.restore(decision, QString())) {
        session.applyFirstRunDefaults();
    }
    session.finishStartup();
    QCoreApplication::processEvents();
    const PlayerSettings current = session.currentSettings();
    // Whatever the file held, the volume must end up within kMinVolume to kMaxVolume, and the
    // settings to be saved must parse.
    fuzz::require(
        current.volume >= MediaEngine::kMinVolume && current.volume <= MediaEngine::kMaxVolume,
        "the volume is outside its range");
    fuzz::require(parseSettings(current.toLines()).has_value(), "the settings to save do not read");
    return 0;
}
