/*
 * Shows the TrackList in a tool window with a QListView and keeps the window's state in
 * PlayerSettings. LW holds the wish to show it as the text "True" or "False"; LWLeft, LWTop,
 * LWWidth and LWHeight hold its geometry in twips. showIfWanted places the window at the stored
 * geometry on each fresh opening, and closeEvent stores the geometry and clears open_. The
 * selection follows the current track through TrackList signals. URL drops on the window or the
 * list are appended to the track list.
 */
#include "player/shell/ui/list_window.h"

#include "common/track_path.h"
#include "player/library/player_settings.h"
#include "player/library/track_list.h"
#include "player/playback/ui/twips.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orvo {

namespace {

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

}  // namespace

// Returns how many paths were appended; the list is marked changed even when none were.
int appendDroppedFiles(TrackList& tracks, const QMimeData& data) {
    const QStringList paths = droppedPaths(data);
    tracks.append(paths);
    tracks.setListChange(true);
    return static_cast<int>(paths.size());
}

ListWindow::ListWindow(TrackList& tracks, PlayerSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      tracks_(tracks),
      settings_(settings),
      view_(new QListView(this)),
      closeButton_(new QPushButton(QStringLiteral("Close"), this)),
      menuButton_(new QPushButton(QStringLiteral("Menu"), this)) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("再生リスト"));
    // The minimum size is set in twips and converted to pixels for this widget's screen.
    setMinimumSize(twipsToPixelsX(kMinWidthTwips, *this), twipsToPixelsY(kMinHeightTwips, *this));
    setAcceptDrops(true);

    closeButton_->setObjectName(QStringLiteral("Command1"));
    closeButton_->setToolTip(QStringLiteral("再生リストを閉じます"));
    menuButton_->setObjectName(QStringLiteral("Command2"));
    menuButton_->setToolTip(QStringLiteral("メニュー"));
    for (QPushButton* button : {closeButton_, menuButton_}) {
        // The buttons take no focus, so keyboard focus stays in the list.
        button->setFocusPolicy(Qt::NoFocus);
    }

    view_->setObjectName(QStringLiteral("List1"));
    view_->setModel(&tracks_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setUniformItemSizes(true);  // keeps long lists fast to lay out
    // The list takes dropped files itself instead of treating them as moves of its rows.
    view_->setDragDropMode(QAbstractItemView::NoDragDrop);
    view_->viewport()->setAcceptDrops(true);
    view_->viewport()->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(closeButton_);
    buttons->addWidget(menuButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);

    connect(view_, &QListView::clicked, this,
            [this](const QModelIndex& index) { tracks_.select(index.row()); });
    connect(&tracks_, &TrackList::currentIndexChanged, this, &ListWindow::followCurrentTrack);
    // A reset drops the view's current index, so the current track is selected again.
    connect(&tracks_, &QAbstractItemModel::modelReset, this,
            [this] { followCurrentTrack(tracks_.currentIndex()); });
    connect(closeButton_, &QPushButton::clicked, this, [this] {
        // Only the Close button sets LW to False; closing from the title bar leaves LW unchanged
        // because closeEvent does not touch it.
        settings_.LW = kFalse;
        close();
    });
    connect(menuButton_, &QPushButton::clicked, this, &ListWindow::popUpMenu);
    followCurrentTrack(tracks_.currentIndex());
}

void ListWindow::setPopupMenu(QMenu* menu) {
    menu_ = menu;
}

bool ListWindow::isWanted() const {
    // Compared ignoring case, so "true" also counts as wanted.
    return settings_.LW.compare(kTrue, Qt::CaseInsensitive) == 0;
}

bool ListWindow::isAlwaysOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void ListWindow::openByCommand(bool alwaysOnTop) {
    settings_.LW = kTrue;
    if (open_) {
        // Closing first stores the geometry and clears open_, so showIfWanted reopens the window
        // at the stored geometry.
        close();
    }
    showIfWanted(alwaysOnTop);  // a window shown afresh comes up in front
    activateWindow();
}

void ListWindow::showIfWanted(bool alwaysOnTop) {
    if (!isWanted()) {
        return;
    }
    // The stored geometry is applied only on a fresh opening, so repeated calls do not move a
    // window that is already shown.
    if (!open_) {
        openAtStoredGeometry();
    }
    applyTopmost(alwaysOnTop);
    show();
}

void ListWindow::setAlwaysOnTop(bool on) {
    applyTopmost(on);
    // A changed flag also shows the window when LW asks for it.
    showIfWanted(on);
}

void ListWindow::applyTopmost(bool on) {
    // Returning early when nothing changes avoids hiding and showing the window again.
    if (isAlwaysOnTop() == on) {
        return;
    }
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
    // setWindowFlag hides the window, so it is shown again only if it was visible before.
    if (visible) {
        show();
    }
}

void ListWindow::openAtStoredGeometry() {
    resize(twipsToPixelsX(settings_.LWWidth, *this), twipsToPixelsY(settings_.LWHeight, *this));
    move(twipsToPixelsX(settings_.LWLeft, *this), twipsToPixelsY(settings_.LWTop, *this));
    followCurrentTrack(tracks_.currentIndex());
    open_ = true;
}

void ListWindow::storeGeometry() {
    settings_.LWLeft = pixelsToTwipsX(pos().x(), *this);
    settings_.LWTop = pixelsToTwipsY(pos().y(), *this);
    settings_.LWWidth = pixelsToTwipsX(width(), *this);
    settings_.LWHeight = pixelsToTwipsY(height(), *this);
}

void ListWindow::followCurrentTrack(int index) {
    // An index outside the list, such as -1, leaves no row selected.
    if (index < 0 || index >= tracks_.count()) {
        view_->selectionModel()->clear();
        return;
    }
    const QModelIndex current = tracks_.index(index);
    view_->setCurrentIndex(current);
    view_->scrollTo(current);
}

void ListWindow::popUpMenu() {
    // The signal is emitted before the menu pops up, and it is emitted even when no menu is set.
    emit menuAboutToPopUp();
    if (menu_) {
        menu_->popup(QCursor::pos());
    }
}

void ListWindow::closeEvent(QCloseEvent* event) {
    storeGeometry();
    open_ = false;
    event->accept();
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport()) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove:
                // QDragEnterEvent derives from QDragMoveEvent, so one handler serves both;
                // returning true keeps the viewport from handling the event itself.
                dragMoveEvent(static_cast<QDragMoveEvent*>(event));
                return true;
            case QEvent::Drop:
                dropEvent(static_cast<QDropEvent*>(event));
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ListWindow::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void ListWindow::dragMoveEvent(QDragMoveEvent* event) {
    // Only drags that carry URLs are accepted; anything else is ignored.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void ListWindow::dropEvent(QDropEvent* event) {
    appendDroppedFiles(tracks_, *event->mimeData());
    event->acceptProposedAction();
}

}  // namespace orvo
