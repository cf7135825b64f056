/*
 * Paints the closed combo box the way the style does, except that the current text is shortened to
 * fit the edit field.
 */
#include "player/shell/ui/path_combo_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace orvo {

void PathComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                               QStyle::SC_ComboBoxEditField, this);
    // Eliding on the left drops the front of the path and keeps its end, the file name, visible.
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideLeft, text.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace orvo
