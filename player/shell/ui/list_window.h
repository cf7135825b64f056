#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QListView;
class QMenu;
class QMimeData;
class QPushButton;

namespace orvo {

class TrackList;
struct PlayerSettings;

// A drop of files from the desktop onto a view of the track list: the dropped paths are appended
// in drop order and the list is marked unsaved (ListChange), also when the drop held no files.
// The current track does not change. Returns how many paths were appended.
int appendDroppedFiles(TrackList& tracks, const QMimeData& data);

// `Form8`, the list window ("再生リスト"): a second view of the track list, so it always shows
// the list as it is. A click on an entry plays it; the selection follows the current track;
// files dropped on it are appended. Its place and size are kept in twips in the settings
// (LWTop, LWLeft, LWWidth, LWHeight) and `LW` says whether it should be open.
//
// Geometry: LWLeft/LWTop place the window's frame, LWWidth/LWHeight give the size of its inside,
// so what is stored on closing comes back unchanged. The window is never smaller than
// kMinWidthTwips × kMinHeightTwips.
class ListWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr double kMinWidthTwips = 3000;
    static constexpr double kMinHeightTwips = 2000;

    // `tracks` and `settings` must outlive the window. With a parent (the main window) the list
    // window stays a window of its own, a tool window of that parent.
    ListWindow(TrackList& tracks, PlayerSettings& settings, QWidget* parent = nullptr);

    // The menu the "Menu" button pops up (the whole main menu); nothing pops up without one.
    void setPopupMenu(QMenu* menu);

    // The "List Window" command: LW becomes "True"; an open window is closed (storing its
    // geometry) and opened again at the stored geometry, topmost while `alwaysOnTop`.
    void openByCommand(bool alwaysOnTop);

    // Start-up and restore from the tray: shows the window when LW is "True", topmost while
    // `alwaysOnTop`. A window that was closed opens at the stored geometry; one that was only
    // hidden (in the tray) comes back where it was.
    void showIfWanted(bool alwaysOnTop);

    // The always-on-top mode changed: puts the window into the topmost band or takes it out.
    // When LW is "True" the window is shown as well, opened afresh if it was closed.
    void setAlwaysOnTop(bool on);
    bool isAlwaysOnTop() const;

    // Stores the window's position and size in twips into LWTop … LWHeight.
    void storeGeometry();

    // LW == "True": the window is meant to be open.
    bool isWanted() const;

signals:
    // The "Menu" button was pressed, just before the menu pops up: the owner enables the
    // menus for use from this window (and disables the tray's "restore" entry).
    void menuAboutToPopUp();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void openAtStoredGeometry();
    void applyTopmost(bool on);
    void followCurrentTrack(int index);
    void popUpMenu();

    TrackList& tracks_;
    PlayerSettings& settings_;
    QListView* view_;
    QPushButton* closeButton_;
    QPushButton* menuButton_;
    QPointer<QMenu> menu_;
    bool open_ = false;  // opened and not closed since (hidden in the tray still counts as open)
};

}  // namespace orvo
