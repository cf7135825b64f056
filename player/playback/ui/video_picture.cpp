/*
 * Draws the latest video frame, letterboxed on black. The frame is scaled to an aspect size given
 * by the caller, or to the frame's own size when none is set.
 */
#include "player/playback/ui/video_picture.h"

#include <QPainter>

namespace orvo {

VideoPicture::VideoPicture(QWidget* parent) : QWidget(parent) {
    // paintEvent fills every pixel black before drawing, so no background needs to be painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void VideoPicture::setAspectSize(QSize size) {
    // Repaints only when the aspect size actually changes.
    if (aspect_ != size) {
        aspect_ = size;
        update();
    }
}

void VideoPicture::showFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void VideoPicture::clear() {
    if (!frame_.isNull()) {
        frame_ = QImage();
        update();
    }
}

void VideoPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (frame_.isNull()) {
        return;
    }
    // Example: a 640×360 aspect in a 400×400 widget gives a 400×225 target, placed 87 pixels down.
    const QSize shape = aspect_.isEmpty() ? frame_.size() : aspect_;
    const QSize target = shape.scaled(size(), Qt::KeepAspectRatio);
    const QRect area(QPoint((width() - target.width()) / 2, (height() - target.height()) / 2),
                     target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, frame_);
}

}  // namespace orvo
