#pragma once

#include <QSlider>

namespace orvo {

// A horizontal slider whose value jumps to where the groove is clicked (instead of paging),
// as a media position bar is expected to behave. It never takes the keyboard focus.
class PositionBar : public QSlider {
    Q_OBJECT

public:
    explicit PositionBar(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace orvo
