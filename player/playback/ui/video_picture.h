#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

namespace orvo {

// The movie picture: paints the latest frame as large as fits, aspect kept, on black.
class VideoPicture : public QWidget {
    Q_OBJECT

public:
    explicit VideoPicture(QWidget* parent = nullptr);

    const QImage& frame() const { return frame_; }
    // The shape the frame is shown in (the clip's display size, which differs from the frame's
    // pixel size for clips with non-square pixels). Empty: the frame's own shape.
    void setAspectSize(QSize size);

public slots:
    void showFrame(const QImage& frame);
    // Back to plain black.
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    QSize aspect_;
};

}  // namespace orvo
