#pragma once

#include "player/library/track_selection.h"

#include <QMainWindow>

#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QProgressBar;
class QScrollBar;
class QTimer;
class QToolButton;

namespace orvo {

class PlayerSession;
class Prompts;
class SkinView;
enum class KeyCommand;

// `Form1`, the main window: the track list, play mode, transport buttons, menus, program list,
// list files, lyric area, counter, status bar, volume and the keyboard box. It shows the
// session's state and turns clicks, menu choices and keys into the session's commands.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(PlayerSession& session, Prompts& prompts, QWidget* parent = nullptr);

    // Looks up a menu entry or menu by its object name (nullptr when there is none).
    QAction* action(const QString& objectName) const;
    QMenu* menu(const QString& objectName) const;

    // Shows the settings: lyric labels and window height by the lyric mode, lyric colour,
    // skin picture, volume bar, toggle captions.
    void applySettingsView();

    // Runs the command of a typed character code, as the keyboard box does.
    void dispatchKey(int code);
    // Gives the keyboard box the focus, so that keys work at once.
    void focusKeyboardBox();
    bool alwaysOnTop() const;
    void setAlwaysOnTop(bool on);

    // Registers the handler of a menu entry that another part of the program provides (list
    // window, tray, version check …). Entries without a handler stay disabled.
    void setCommandHandler(const QString& objectName, std::function<void()> handler);

    // The shut-down: asks about an unsaved list, then saves everything. Returns whether the
    // player may quit.
    bool confirmAndSave();

signals:
    void trackNumberRequested();
    void aboutRequested();
    void configRequested();
    void displaySizeChosen(int size);
    void alwaysOnTopChanged(bool on);
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void buildMenus();
    void connectSession();
    void bindCommands();
    void runCommand(const QString& objectName);
    void runKeyCommand(KeyCommand command);
    void popUp(const QString& menuName);
    void setCommandsEnabled(const QStringList& names, bool enabled);

    void showTrack(const TrackSelection& selection);
    void showNoTrack();
    void refreshStatus();
    void updateStatusTimer();
    void updateCounter();
    void setWindowHeightTwips(int twips);

    void loadList();
    void saveList(bool extended);
    void saveProgramAsList();
    void openFileBoxEntry(const QString& name);
    void refreshFileBox();
    void copyToFolder();
    void toggleScan();
    void toggleFullScreen();
    void chooseDisplaySize(int size);
    void toggleAlwaysOnTop();
    void stepVolume(int delta);
    void reportWriteFailure(const QString& title, const QString& error);

    PlayerSession& session_;
    Prompts& prompts_;
    std::map<QString, std::function<void()>> handlers_;
    QString lastCounterText_;
    bool closing_ = false;

    QComboBox* trackBox_ = nullptr;     // Combo1
    QComboBox* modeBox_ = nullptr;      // OptionCombo
    QListView* programView_ = nullptr;  // List1
    QListWidget* fileBox_ = nullptr;    // File1
    QComboBox* patternBox_ = nullptr;   // Combo2
    SkinView* skin_ = nullptr;          // Picture1
    QLabel* counter_ = nullptr;         // Label1
    QLabel* version_ = nullptr;         // Label4
    QLineEdit* keyBox_ = nullptr;       // Text1
    QProgressBar* listBar_ = nullptr;   // Bar1
    QScrollBar* volume_ = nullptr;      // VolumeScr
    QLabel* timePanel_ = nullptr;       // StatusBar1 panels 1 to 3
    QLabel* filePanel_ = nullptr;
    QLabel* folderPanel_ = nullptr;
    QTimer* statusTimer_ = nullptr;  // Timer2
    std::map<QString, QMenu*> menus_;
};

}  // namespace orvo
