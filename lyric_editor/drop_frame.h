#pragma once

#include <QGroupBox>
#include <QStringList>

namespace orvo {

// A titled frame that takes files dragged from the desktop (local files only).
class DropFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit DropFrame(const QString& title, QWidget* parent = nullptr);

signals:
    // The local paths of the dropped files, in drop order; never empty.
    void filesDropped(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace orvo
