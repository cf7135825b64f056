#pragma once

#include <QWidget>

namespace orvo {

// `Form3`: the caption-less 320 × 120 start-up window shown while the player starts.
class StartForm : public QWidget {
    Q_OBJECT

public:
    explicit StartForm(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvo
