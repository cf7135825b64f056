#pragma once

#include "player/shell/ui/config_dialog_prompts.h"

#include <QColor>
#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace orvo {

class FileSearchFrame;
class KeyBindings;
class KeyRowsFrame;
class ListSearchFrame;
class ProgramList;
class TrackList;
struct PlayerSettings;

enum class ConfigDialogMode {
    Menu,      // "設定", opened from the menu: modeless, Cancel enabled
    FirstRun,  // "初回起動設定画面": modal, Cancel disabled, so that it is left only through OK
};

// `Form7`, the configuration dialog. It edits the window-level settings, the key bindings, the
// track list (file search) and the program list (list search) it is given.
//
// Creating it loads the settings into the controls. OK (`Command1`) stores the options, the
// lyric colour, the advanced mode and the 24 keys, then closes. Every close (OK, Cancel, the
// close box, Escape) stores the four text fields (SearchFOLD, SearchWORD, CpyFOLD,
// AddovlFOLD); the other settings change only through OK. In the first-run mode a close
// before OK is refused (the text fields are still stored).
class ConfigDialog : public QDialog {
    Q_OBJECT

public:
    ConfigDialog(PlayerSettings& settings, KeyBindings& keys, TrackList& tracks,
                 ProgramList& program, ConfigDialogMode mode = ConfigDialogMode::Menu,
                 QWidget* parent = nullptr);
    ~ConfigDialog() override;

    // Replaces the standard dialogs (message boxes, colour, folder and file choosers).
    void setPrompts(ConfigDialogPrompts prompts);

    // "Config" while the dialog is open: the key rows are filled again from the bindings
    // (unsaved key edits are lost), every other field keeps its edit, and the dialog comes to
    // the front.
    void refreshKeyRows();

    // Keeps the dialog above other windows (the player's always-on-top mode). Closing the
    // dialog takes it out of that band again, so call this at every opening.
    void setAlwaysOnTop(bool on);
    bool alwaysOnTop() const { return alwaysOnTop_; }

    // True while a close is refused (first-run mode before OK).
    bool closeRefused() const;

signals:
    // OK stored the settings and keys (the text fields included); the main window now shows
    // them: lyric labels and window height by MnuLyric, title mode and caption by MnuTitle,
    // lyric colour DefCol.
    void applied();

public slots:
    // Every way of closing ends here.
    void done(int result) override;

private:
    void buildWidgets(TrackList& tracks, ProgramList& program);
    void load();
    void commit();
    void storeTextFields();
    void chooseColour();
    void setSwatchColour(const QColor& colour);

    PlayerSettings& settings_;
    KeyBindings& keys_;
    ConfigDialogPrompts prompts_;
    bool alwaysOnTop_ = false;
    QColor swatchColour_;

    QRadioButton* lyricOn_ = nullptr;      // Option1
    QRadioButton* lyricOff_ = nullptr;     // Option2
    QRadioButton* noSkin_ = nullptr;       // Option3
    QAbstractButton* swatch_ = nullptr;    // Picture1
    QRadioButton* titleScroll_ = nullptr;  // Option4
    QRadioButton* titleStill_ = nullptr;   // Option5
    QRadioButton* titleLyric_ = nullptr;   // Option6
    QRadioButton* dropSearch_ = nullptr;   // Option7
    QRadioButton* dropAdd_ = nullptr;      // Option8
    QRadioButton* dropClear_ = nullptr;    // Option9
    QCheckBox* advanced_ = nullptr;        // Check1
    QLineEdit* copyFolder_ = nullptr;      // Text3
    QLineEdit* addListFile_ = nullptr;     // Text4
    QAbstractButton* ok_ = nullptr;        // Command1
    QAbstractButton* cancel_ = nullptr;    // Command2
    FileSearchFrame* fileSearch_ = nullptr;
    ListSearchFrame* listSearch_ = nullptr;
    KeyRowsFrame* keyRows_ = nullptr;
};

}  // namespace orvo
