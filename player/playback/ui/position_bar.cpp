/*
 * Makes a slider that jumps to the clicked point instead of paging. It maps a groove click to a
 * value using the style's groove and handle rectangles.
 */
#include "player/playback/ui/position_bar.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace orvo {

PositionBar::PositionBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PositionBar::mousePressEvent(QMouseEvent* event) {
    // Other buttons, and a range with no span, keep QSlider's own handling.
    if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
        QSlider::mousePressEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QPoint at = event->position().toPoint();
    if (handle.contains(at)) {
        QSlider::mousePressEvent(event);  // starts a drag
        return;
    }
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    // Example: a groove 200 wide at x 0 with a 20-wide handle gives a span of 180. A click at x
    // 100 gives offset 90, which is half the range.
    const int span = groove.width() - handle.width();
    const int offset = at.x() - groove.x() - handle.width() / 2;
    setValue(
        QStyle::sliderValueFromPosition(minimum(), maximum(), offset, span, option.upsideDown));
    // setValue emits valueChanged even while tracking is off, so a click takes effect at once.
    event->accept();
}

}  // namespace orvo
