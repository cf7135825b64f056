#pragma once

#include "player/library/player_settings.h"
#include "player/library/program_list.h"
#include "player/library/startup_plan.h"
#include "player/library/track_list.h"
#include "player/lyrics/lyric_display.h"
#include "player/lyrics/title_scroll.h"
#include "player/maintenance/list_edits.h"
#include "player/playback/playback_controller.h"
#include "player/playback/random_source.h"
#include "player/shell/key_bindings.h"

#include <QObject>
#include <QString>

#include <functional>

namespace orvo {

class MediaEngine;

// Which of the files written at exit could not be saved (empty: all were).
struct SaveReport {
    QStringList failures;  // "default.ovl2: <reason>", …
    bool ok() const { return failures.isEmpty(); }
};

// The player's state without its windows: the library, the program list, the key bindings,
// the settings, and the logic objects that work on them, connected to each other. The windows
// view and command it; start-up restores it and shut-down saves it.
class PlayerSession : public QObject {
    Q_OBJECT

public:
    using Confirm = std::function<bool(const QString& title)>;

    PlayerSession(QString programFolder, MediaEngine& engine,
                  LyricDisplay::PictureLoader loadPicture, Confirm confirm,
                  QObject* parent = nullptr);

    const QString& programFolder() const { return programFolder_; }
    MediaEngine& engine() { return engine_; }

    // Restores settings, program list, key bindings and the library as the start-up decided.
    // Returns false when the first-run configuration must be shown (settings missing or
    // unreadable, no program file, fewer than 23 key lines, a stored track beyond the list).
    bool restore(const StartupDecision& decision, const QString& commandLine);
    // The first-run values: desktop folders, white lyrics, default keys.
    void applyFirstRunDefaults();
    // The end of every start-up: the list counts as saved, a mode is chosen, and with no
    // current track the player is in the no-track state.
    void finishStartup();

    // Writes default.ovl2, default.prg, orvo_p.ini and key.ini (each atomically).
    SaveReport save();

    // Applies one handed-over command line: a list file or playlist (.m3u, .m3u8, .pls)
    // replaces the library (after backing up a library of more than 10 tracks); a media file is
    // found, added or made the only track according to FileDrop.
    void applyHandoff(const QString& line);

    // The settings with the live state (current track, mode, program position, volume, scan,
    // title mode) written into them, as they are saved.
    PlayerSettings currentSettings() const;

    TrackList tracks;
    ProgramList program;
    KeyBindings keys;
    PlayerSettings settings;  // the window-level variables (PicFT, DefCol, SearchFOLD, …)
    ClockSeededRandom random;
    PlaybackController controller;
    LyricDisplay lyrics;
    TitleScroll title;
    ListEdits edits;

signals:
    // Settings that the windows show changed (after restore, first run or the dialog's OK).
    void settingsApplied();

public slots:
    // Pushes `settings` into the logic objects (colour, skin, title mode, scan, volume).
    void applySettings();

private:
    bool loadLibrary(const StartupDecision& decision, const QString& commandLine);
    bool loadCommandLineList(const QString& path, bool extended);
    void addHandedOverFile(const QString& path);

    QString programFolder_;
    MediaEngine& engine_;
};

}  // namespace orvo
