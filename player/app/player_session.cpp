/*
 * Holds the player's library state (tracks, program, settings, key bindings) and the parts that
 * act on it, and joins them: the controller's track signals feed the lyric display and the title
 * scroll, and seeks restart the lyrics. restore() reads the saved files in a fixed order, and any
 * missing or invalid piece returns false so the caller falls back to first run; loadLibrary() then
 * picks the track list by the start-up list mode. save() writes four files and collects failures
 * instead of stopping at the first one. applyHandoff() applies a second start's command line:
 * lists replace the library after a backup, and other files are added, searched for or replace it
 * according to FileDrop.
 */
#include "player/app/player_session.h"

#include "common/text_file.h"
#include "common/wildcard.h"
#include "player/library/handoff_file.h"
#include "player/library/list_commands.h"
#include "player/library/list_files.h"
#include "player/library/play_mode.h"
#include "player/library/playlist_file.h"
#include "player/playback/media_engine.h"

#include <QDir>
#include <QFileInfo>

namespace orvo {

namespace {

// The stored toggle words mean what their endings say; anything else is the default.
QString lyricWord(const QString& stored) {
    // OFF is tested first. For example "Lyric OFF" gives "Lyric OFF", "No SKIN" gives "No SKIN",
    // and an empty or unknown word gives "Lyric ON".
    if (wildcardMatch(stored, u"*OFF")) {
        return QStringLiteral("Lyric OFF");
    }
    if (wildcardMatch(stored, u"*SKIN")) {
        return QStringLiteral("No SKIN");
    }
    return QStringLiteral("Lyric ON");
}

QString toggleCaption(const QString& stored, const QString& on, const QString& off) {
    // Any stored word becomes exactly one of the two captions, depending on captionIsOn().
    return captionIsOn(stored) ? on : off;
}

}  // namespace

PlayerSession::PlayerSession(QString programFolder, MediaEngine& engine,
                             LyricDisplay::PictureLoader loadPicture, Confirm confirm,
                             QObject* parent)
    : QObject(parent),
      controller(tracks, program, engine, random),
      lyrics(engine, std::move(loadPicture)),
      title(tracks),
      edits(tracks, std::move(confirm), [this] { controller.resetToNoTrack(); }),
      programFolder_(std::move(programFolder)),
      engine_(engine) {
    connect(&controller, &PlaybackController::trackOpened, this, [this](const TrackSelection& s) {
        lyrics.loadForTrack(s.path);
        title.setTrackCaption(s.caption);
    });
    connect(&controller, &PlaybackController::noTrackState, this,
            [this] { title.setTrackCaption(kNoTrackCaption); });
    connect(&controller, &PlaybackController::trackEnded, &lyrics, &LyricDisplay::resetAtTrackEnd);
    connect(&controller, &PlaybackController::lyricsRestart, &lyrics, &LyricDisplay::resetOnSeek);
    // A position change from the engine resets the lyrics the same way an explicit seek does.
    connect(&engine, &MediaEngine::positionChanged, &lyrics, &LyricDisplay::resetOnSeek);
    connect(&lyrics, &LyricDisplay::captionChanged, &title, &TitleScroll::setCaption);
    connect(&title, &TitleScroll::titleLyricChanged, &lyrics, &LyricDisplay::setTitleLyric);
}

void PlayerSession::applySettings() {
    // The stored words are rewritten in canonical form, so the settings saved later hold only
    // these captions.
    settings.MnuLyric = lyricWord(settings.MnuLyric);
    settings.Mnuscan =
        toggleCaption(settings.Mnuscan, QStringLiteral("Scan ON"), QStringLiteral("Scan OFF"));
    settings.Mnualway = toggleCaption(settings.Mnualway, QStringLiteral("Always Top ON"),
                                      QStringLiteral("Always Top OFF"));
    // Turning the title word into a mode and back normalizes it to the word the title scroll uses.
    title.setMode(titleModeFromWord(settings.MnuTitle));
    settings.MnuTitle = title.modeWord();
    lyrics.setTitleLyric(title.titleLyric());
    lyrics.setDefaultColour(settings.DefCol);
    lyrics.setSkinPicture(settings.PicFT);
    controller.setScanMode(captionIsOn(settings.Mnuscan));
    // A stored volume outside the engine's range is clamped, for example a value above kMaxVolume
    // becomes kMaxVolume.
    engine_.setVolume(
        std::clamp(settings.volume, MediaEngine::kMinVolume, MediaEngine::kMaxVolume));
    emit settingsApplied();
}

bool PlayerSession::restore(const StartupDecision& decision, const QString& commandLine) {
    // A player killed while saving leaves its temporary files behind; only this player writes
    // these files, so any such file is a write that never finished.
    removeInterruptedWrites(programFolder_, {kDefaultListFile, kBackupListFile, kProgramFile,
                                             kSettingsFile, kKeyBindingsFile});
    if (decision.SettingsReadFailed) {
        return false;
    }
    const std::optional<PlayerSettings> parsed = parseSettings(decision.settingsLines);
    if (!parsed) {
        return false;
    }
    settings = *parsed;
    const QDir dir(programFolder_);
    const std::optional<QStringList> entries = readTextLines(dir.filePath(kProgramFile));
    if (!entries) {
        return false;
    }
    program.clear();
    // The program list is replaced by the saved entries, not merged with them.
    program.insert(*entries);
    if (keys.load(dir.filePath(kKeyBindingsFile)) == KeyBindingsLoad::FirstRunRequired) {
        return false;
    }
    // A skin picture that has gone missing just leaves the lyric area without a skin.
    if (!settings.PicFT.isEmpty() && !QFileInfo::exists(dir.filePath(settings.PicFT))) {
        settings.PicFT.clear();
    }
    // Settings, scan mode among them, are applied before the library is loaded and a track is
    // selected.
    applySettings();
    return loadLibrary(decision, commandLine);
}

bool PlayerSession::loadLibrary(const StartupDecision& decision, const QString& commandLine) {
    const QDir dir(programFolder_);
    const QString& mode = decision.ListMode;
    const auto consumeHandoff = [this] {
        // The command line has been applied here; the hand-off must not apply it again.
        HandoffFile(programFolder_).markTaken();
    };
    if (mode == list_mode::kOvl || mode == list_mode::kOvl2) {
        consumeHandoff();
        if (loadCommandLineList(commandLine, mode == list_mode::kOvl2)) {
            backupDefaultListAtStartup(programFolder_);
            return true;
        }
        // An unreadable list on the command line: start with the saved library instead.
        StartupDecision normal = decision;
        normal.ListMode = list_mode::kNormal;
        // Retries once with the normal mode, so the saved library is read instead.
        return loadLibrary(normal, commandLine);
    }
    if (mode == list_mode::kFile) {
        // Only the "clear" setting applies the file here. With "add" or "search" the hand-off file
        // is left pending, and the hand-off receiver adds the file through addHandedOverFile()
        // once start-up is done.
        if (settings.FileDrop.compare(QStringLiteral("clear"), Qt::CaseInsensitive) == 0) {
            consumeHandoff();
            tracks.clear();
            tracks.append(commandLine);
            tracks.select(tracks.count() - 1);
            controller.setPlayMode(kRepeatOne);
            backupDefaultListAtStartup(programFolder_);
        }
        return true;
    }
    if (mode == list_mode::kAdvanced) {
        tracks.clear();
        controller.resetToNoTrack();
        const std::optional<ExtendedListFile> file =
            readExtendedList(dir.filePath(kDefaultListFile));
        if (!file) {
            return false;
        }
        const ListLoadOutcome outcome = applyExtendedList(tracks, *file);
        if (outcome.playMode) {
            controller.setPlayMode(*outcome.playMode);
        }
        // A partly applied extended list counts as failure, which sends start-up to first run.
        return outcome.completed;
    }
    if (!mode.isEmpty()) {
        // An unknown list mode fails start-up.
        return false;
    }
    const std::optional<ExtendedListFile> library =
        readExtendedList(dir.filePath(kDefaultListFile));
    if (!library) {
        return false;
    }
    tracks.clear();
    tracks.append(library->tracks);
    // The library stays loaded even when the saved index or play mode is rejected; the false
    // result still leads to first run.
    if (!tracks.select(settings.currentIndex) || !controller.setPlayMode(settings.playMode)) {
        return false;
    }
    if (settings.playMode == kProgram || settings.playMode == kShuffleOneInProgram) {
        // Only the program play modes need a valid saved program position.
        return program.setCurrentIndex(settings.programIndex);
    }
    return true;
}

bool PlayerSession::loadCommandLineList(const QString& path, bool extended) {
    if (extended) {
        const std::optional<ExtendedListFile> file = readExtendedList(path);
        if (!file) {
            return false;
        }
        tracks.clear();
        controller.resetToNoTrack();
        const ListLoadOutcome outcome = applyExtendedList(tracks, *file);
        if (outcome.playMode) {
            controller.setPlayMode(*outcome.playMode);
        }
        return true;
    }
    const std::optional<QStringList> lines = readTrackListFile(path);
    if (!lines) {
        return false;
    }
    tracks.clear();
    controller.resetToNoTrack();
    tracks.append(*lines);
    // A list with one track or none gets no selection from this call; finishStartup() resets to no
    // track when nothing is selected.
    if (tracks.count() > 1) {
        tracks.select(0);
    }
    return true;
}

void PlayerSession::applyFirstRunDefaults() {
    // Only these fields take first-run values. The rest keep whatever restore() parsed before it
    // failed, or their initial values.
    const PlayerSettings defaults = PlayerSettings::firstRunDefaults();
    settings.PicFT.clear();
    settings.DefCol = defaults.DefCol;
    settings.SearchFOLD = defaults.SearchFOLD;
    settings.SearchWORD.clear();
    settings.CpyFOLD = defaults.CpyFOLD;
    settings.AddovlFOLD = defaults.AddovlFOLD;
    settings.LWTop = defaults.LWTop;
    settings.LWLeft = defaults.LWLeft;
    settings.LWWidth = defaults.LWWidth;
    settings.LWHeight = defaults.LWHeight;
    applySettings();
}

void PlayerSession::finishStartup() {
    // Loading at start-up is not counted as a change to the list.
    tracks.setListChange(false);
    if (controller.playMode() == kNoPlayMode) {
        // A library loaded without a play mode starts in shuffle-one.
        controller.setPlayMode(kShuffleOne);
    }
    if (tracks.currentIndex() < 0) {
        controller.resetToNoTrack();
    }
}

PlayerSettings PlayerSession::currentSettings() const {
    // The stored settings are copied and overlaid with the live values held by the tracks,
    // controller, program, lyrics, title and engine.
    PlayerSettings s = settings;
    s.currentIndex = tracks.currentIndex();
    s.playMode = controller.playMode();
    s.programIndex = program.currentIndex();
    s.DefCol = lyrics.defaultColour();
    s.MnuTitle = title.modeWord();
    s.volume = engine_.volume();
    s.Mnuscan = controller.scanMode() ? QStringLiteral("Scan ON") : QStringLiteral("Scan OFF");
    return s;
}

SaveReport PlayerSession::save() {
    const QDir dir(programFolder_);
    SaveReport report;
    // Every file is attempted even after a failure; each failure is listed as "name: error".
    const auto check = [&report](const QString& file, const WriteResult& result) {
        if (!result) {
            report.failures << file + QStringLiteral(": ") + result.error;
        }
    };
    check(kDefaultListFile, writeExtendedList(dir.filePath(kDefaultListFile), tracks.paths(),
                                              tracks.currentIndex(), controller.playMode()));
    check(kProgramFile, writeProgramFile(dir.filePath(kProgramFile), program.entries()));
    check(kSettingsFile, writeSettings(programFolder_, currentSettings()));
    check(kKeyBindingsFile, keys.save(dir.filePath(kKeyBindingsFile)));
    return report;
}

void PlayerSession::applyHandoff(const QString& line) {
    if (line.isEmpty()) {
        return;
    }
    // The backup is written only after the new list has been read, so an unreadable list changes
    // nothing and writes no backup.
    const auto backupLargeLibrary = [this] {
        writeHandoffBackup(programFolder_, tracks.paths(), tracks.currentIndex(),
                           controller.playMode());
    };
    // A name ending in ovl2 is read as an extended list that may carry its own play mode.
    if (wildcardMatch(line, u"*ovl2")) {
        const std::optional<ExtendedListFile> file = readExtendedList(line);
        if (!file) {
            return;  // an unreadable list leaves the library as it is
        }
        backupLargeLibrary();
        tracks.clear();
        controller.resetToNoTrack();
        const ListLoadOutcome outcome = applyExtendedList(tracks, *file);
        if (outcome.playMode) {
            controller.setPlayMode(*outcome.playMode);
        }
        return;
    }
    // A playlist of another player is applied like a plain list.
    if (wildcardMatch(line, u"*ovl") || isPlaylistName(line)) {
        const std::optional<QStringList> lines = readTrackListFile(line);
        if (!lines) {
            return;
        }
        backupLargeLibrary();
        tracks.clear();
        controller.resetToNoTrack();
        tracks.append(*lines);
        if (tracks.count() > 1) {
            tracks.select(0);
        }
        return;
    }
    // Any other line is a single media file handled by the FileDrop setting.
    addHandedOverFile(line);
}

void PlayerSession::addHandedOverFile(const QString& path) {
    const QString& drop = settings.FileDrop;
    // With "search", a case-insensitive match selects the existing entry and leaves the play mode
    // as it is. For example, "/m/a.mp3" selects "/m/A.mp3" at its index. Without a match the file
    // falls through and is appended.
    if (drop.compare(QStringLiteral("search"), Qt::CaseInsensitive) == 0) {
        const QStringList& paths = tracks.paths();
        for (int i = 0; i < paths.size(); ++i) {
            if (paths[i].compare(path, Qt::CaseInsensitive) == 0) {
                tracks.select(i);
                return;
            }
        }
    } else if (drop.compare(QStringLiteral("clear"), Qt::CaseInsensitive) == 0) {
        // With "clear", the library is backed up and emptied, so the file becomes the only track.
        writeHandoffBackup(programFolder_, tracks.paths(), tracks.currentIndex(),
                           controller.playMode());
        tracks.clear();
    } else if (drop.compare(QStringLiteral("add"), Qt::CaseInsensitive) != 0) {
        // Any FileDrop word other than search, clear or add ignores the file.
        return;
    }
    tracks.append(path);
    tracks.select(tracks.count() - 1);
    // The added file is selected and played in repeat-one.
    controller.setPlayMode(kRepeatOne);
}

}  // namespace orvo
