#pragma once

#include <QComboBox>

namespace orvo {

// A drop-down of file paths that, when closed, cuts long paths at the front, so the file
// name at the end stays readable.
class PathComboBox : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvo
