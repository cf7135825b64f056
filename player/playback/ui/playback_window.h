#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include <functional>

class QTimer;

namespace orvo {

class MediaEngine;
class PositionBar;
class VideoPicture;

// The playback window `Form6`: the one window on which the media engine shows itself. There is
// exactly one per process; it is never closed by the user.
//
// Two layouts, decided afresh by relayout() from the engine:
// - compact (nothing open, or a clip without a video stream): a frameless strip with an empty
//   caption holding only the position bar, kStripTwips high and as wide as the main window,
//   docked directly under it and following it whenever the main window moves or resizes;
// - picture (a video clip): caption "Playback Window", the clip's natural size scaled by the
//   engine's display size (half, double, or the whole screen the window is on) above the
//   position bar. Switching from compact to picture docks the window under the main window
//   once; after that it stays where the user puts it.
// The very first layout always docks the window.
//
// The position bar shows the engine's position, refreshed every kPositionUpdateMs only while
// the engine plays, and seeks the engine when the user clicks or drags it.
//
// Whenever the window is activated it hands the keyboard focus back to the main window, so keys
// always reach the main window's keyboard box.
class PlaybackWindow : public QWidget {
    Q_OBJECT

public:
    // The compact strip's height, and the height of the bar under a picture.
    static constexpr double kStripTwips = 680 - 320;
    static constexpr int kPositionUpdateMs = 250;

    // Follows `mainWindow`'s moves and resizes and lays itself out at once. The main window and
    // the engine must outlive this window. `giveFocusBack` runs
    // each time this window is activated; by default the main window is activated and its
    // keyboard box (the `Text1` child of the main window itself) takes the focus, or the main
    // window when it has no such box.
    PlaybackWindow(QWidget& mainWindow, MediaEngine& engine,
                   std::function<void()> giveFocusBack = {});

    // True while the compact strip is shown (nothing open or a clip without picture): the state
    // in which the move to the tray hides this window.
    bool isCompact() const { return compact_; }

    // Puts the window into the always-on-top band or takes it out, and shows it.
    void setAlwaysOnTop(bool on);
    bool isAlwaysOnTop() const;

    // Lets the next close request through; the program calls it when it ends. Until then every
    // close request is refused.
    void allowClose() { closeAllowed_ = true; }

    VideoPicture& picture() { return *picture_; }
    PositionBar& positionBar() { return *bar_; }

public slots:
    // Lays the window out for what the engine has open. Runs on every new stream and play state
    // change; call it also after closing the engine or changing its display size.
    void relayout();
    // Shows one video frame (from the engine's video output).
    void showFrame(const QImage& frame);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Sizes the picture layout; `dock` places it under the main window.
    void layOutPicture(QSize naturalSize, bool dock);
    void dockUnderMainWindow();
    void setFullScreen(bool on);
    void returnFocus();
    void updatePosition();
    void onPlayStateChanged();

    QWidget& main_;
    MediaEngine& engine_;
    std::function<void()> giveFocusBack_;
    VideoPicture* picture_;
    PositionBar* bar_;
    QTimer* positionTimer_;
    QPoint placeBeforeFullScreen_;
    bool firstLayout_ = true;
    bool compact_ = false;
    bool closeAllowed_ = false;
};

}  // namespace orvo
