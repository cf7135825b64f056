/*
 * Accepts a drag only while its data carries local file paths, as droppedPaths extracts them, and
 * emits those paths on drop. Drag enter and drag move share one test, so the cursor shows the same
 * acceptance over the whole frame. A drop without local files is left unaccepted and emits
 * nothing.
 */
#include "lyric_editor/drop_frame.h"

#include "common/track_path.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace orvo {

namespace {

QStringList localFiles(const QMimeData* data) {
    return data != nullptr ? droppedPaths(*data) : QStringList();
}

}  // namespace

DropFrame::DropFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setAcceptDrops(true);
}

void DropFrame::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void DropFrame::dragMoveEvent(QDragMoveEvent* event) {
    if (!localFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void DropFrame::dropEvent(QDropEvent* event) {
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}

}  // namespace orvo
