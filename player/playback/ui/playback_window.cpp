#include "player/playback/ui/playback_window.h"

#include "player/playback/media_engine.h"
#include "player/playback/ui/position_bar.h"
#include "player/playback/ui/twips.h"
#include "player/playback/ui/video_picture.h"

#include <QCloseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvo {
namespace {

const QString kPictureCaption = QStringLiteral("Playback Window");

int toMilliseconds(double seconds) {
    // Clamped so that an absurd duration cannot overflow the slider's int range.
    return static_cast<int>(std::lround(std::clamp(seconds, 0.0, 2.0e6) * 1000));
}

// The clip's size at the engine's display size (full screen is handled by the caller).
QSize scaledPictureSize(QSize natural, int displaySize) {
    switch (displaySize) {
        case MediaEngine::HalfSize:
            return natural / 2;
        case MediaEngine::DoubleSize:
            return natural * 2;
        default:
            return natural;
    }
}

}  // namespace

PlaybackWindow::PlaybackWindow(QWidget& mainWindow, MediaEngine& engine,
                               std::function<void()> giveFocusBack)
    : QWidget(nullptr, Qt::Tool),
      main_(mainWindow),
      engine_(engine),
      giveFocusBack_(std::move(giveFocusBack)),
      picture_(new VideoPicture(this)),
      bar_(new PositionBar(this)),
      positionTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("Form6"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    picture_->setObjectName(QStringLiteral("VideoPicture"));
    bar_->setObjectName(QStringLiteral("PositionBar"));
    bar_->setToolTip(QStringLiteral("曲の再生位置"));
    // Seek once a drag ends, not on every pixel of it; clicks and wheel steps seek at once.
    bar_->setTracking(false);
    bar_->setSingleStep(5000);
    bar_->setPageStep(30000);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture_, 1);
    layout->addWidget(bar_);

    positionTimer_->setObjectName(QStringLiteral("PositionTimer"));
    positionTimer_->setInterval(kPositionUpdateMs);
    connect(positionTimer_, &QTimer::timeout, this, &PlaybackWindow::updatePosition);
    connect(bar_, &QSlider::valueChanged, this,
            [this](int milliseconds) { engine_.seek(milliseconds / 1000.0); });
    connect(&engine_, &MediaEngine::newStream, this, [this] {
        relayout();
        updatePosition();
    });
    connect(&engine_, &MediaEngine::playStateChanged, this, &PlaybackWindow::onPlayStateChanged);
    connect(&engine_, &MediaEngine::positionChanged, this, &PlaybackWindow::updatePosition);

    main_.installEventFilter(this);
    onPlayStateChanged();  // the first layout, and the position timer for the engine's state
}

void PlaybackWindow::relayout() {
    bar_->setFixedHeight(twipsToPixelsY(kStripTwips, *this));
    const QSize natural = engine_.fileName().isEmpty() ? QSize() : engine_.naturalVideoSize();
    const bool compact = natural.isEmpty();
    const bool switching = firstLayout_ || compact != compact_;
    const bool shown = isVisible();
    if (switching) {
        compact_ = compact;
        setWindowTitle(compact ? QString() : kPictureCaption);
        picture_->setVisible(!compact);
        if (compact) {
            picture_->clear();
        }
        // Hides the window when the flag changes. It is placed while hidden and shown again
        // afterwards, so that the window manager puts the new frame where it was asked to.
        setWindowFlag(Qt::FramelessWindowHint, compact);
    }
    if (compact) {
        setFullScreen(false);
        dockUnderMainWindow();
    } else {
        layOutPicture(natural, switching);
    }
    if (shown && !isVisible()) {
        show();
    }
    firstLayout_ = false;
}

void PlaybackWindow::layOutPicture(QSize naturalSize, bool dock) {
    picture_->setAspectSize(naturalSize);
    const int displaySize = engine_.displaySize();
    if (displaySize == MediaEngine::FullScreen) {
        if (dock) {
            dockUnderMainWindow();  // where it comes back to when full screen ends
        }
        setFullScreen(true);
        return;
    }
    setFullScreen(false);
    const QSize picture = scaledPictureSize(naturalSize, displaySize);
    setFixedSize(picture.width(), picture.height() + twipsToPixelsY(kStripTwips, *this));
    if (dock) {
        dockUnderMainWindow();
    }
}

void PlaybackWindow::dockUnderMainWindow() {
    const QRect mainFrame = main_.frameGeometry();
    const QPoint place(mainFrame.left(), mainFrame.top() + mainFrame.height());
    if (compact_) {
        // The strip has no frame: its client area goes exactly there, whatever frame size is
        // remembered from before the frame was removed.
        const QSize size(mainFrame.width(), twipsToPixelsY(kStripTwips, *this));
        setFixedSize(size);
        setGeometry(QRect(place, size));
    } else {
        move(place);  // the frame's corner
    }
}

void PlaybackWindow::setFullScreen(bool on) {
    if (windowState().testFlag(Qt::WindowFullScreen) == on) {
        return;
    }
    // Window managers refuse full screen to tool windows, so the window is a plain one while it
    // fills the screen. Changing the type hides it; relayout() shows it again.
    // The window comes back to where it was, which the new window would not remember. The
    // client area's place is kept: the frame is the same before and after.
    if (on) {
        placeBeforeFullScreen_ = geometry().topLeft();
    }
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | (on ? Qt::Window : Qt::Tool));
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setGeometry(QRect(placeBeforeFullScreen_, size()));
    }
}

void PlaybackWindow::setAlwaysOnTop(bool on) {
    setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
    show();
}

bool PlaybackWindow::isAlwaysOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void PlaybackWindow::showFrame(const QImage& frame) {
    picture_->showFrame(frame);
}

bool PlaybackWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        returnFocus();
    }
    return QWidget::event(event);
}

bool PlaybackWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &main_ && compact_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
                dockUnderMainWindow();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PlaybackWindow::closeEvent(QCloseEvent* event) {
    if (closeAllowed_) {
        event->accept();
    } else {
        event->ignore();
    }
}

void PlaybackWindow::returnFocus() {
    if (giveFocusBack_) {
        giveFocusBack_();
        return;
    }
    main_.activateWindow();
    QWidget* target = &main_;
    for (QWidget* box : main_.findChildren<QWidget*>(QStringLiteral("Text1"))) {
        if (box->window() == &main_) {
            target = box;
            break;
        }
    }
    target->setFocus(Qt::ActiveWindowFocusReason);
}

void PlaybackWindow::updatePosition() {
    if (bar_->isSliderDown()) {
        return;  // the user is dragging; the release seeks
    }
    const QSignalBlocker quiet(bar_);
    const bool open = !engine_.fileName().isEmpty();
    const double duration = open ? engine_.durationSeconds() : 0;
    bar_->setEnabled(duration > 0);
    bar_->setRange(0, toMilliseconds(duration));
    bar_->setValue(open ? toMilliseconds(engine_.positionSeconds()) : 0);
}

void PlaybackWindow::onPlayStateChanged() {
    if (engine_.playState() == MediaEngine::Playing) {
        positionTimer_->start();
    } else {
        positionTimer_->stop();
    }
    relayout();
    updatePosition();
}

}  // namespace orvo
