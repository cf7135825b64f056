/*
 * Draws the lyric area: a loaded picture scaled to cover the widget, or a dark vertical gradient
 * when there is none. Two centred, shadowed plain-text labels sit on top of it in a vertical
 * layout, between two stretches. The labels let mouse events pass through to the area beneath
 * them. Colour and visibility are always set on both labels together.
 */
#include "player/shell/ui/skin_view.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

// Red is in bits 0–7, green in bits 8–15 and blue in bits 16–23, so 0x0000FF gives red 255, green
// 0, blue 0. The unsigned cast keeps the right shifts well defined for negative values.
QColor colourFromRgbValue(qint32 rgb) {
    const auto v = static_cast<quint32>(rgb);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

namespace {

QLabel* makeLyricLabel(const char* name, qreal pointScale, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * pointScale);
    // Only the current-line label, at scale 1.45, passes the 1.2 threshold and turns bold; the
    // next-line label keeps its base size and weight.
    font.setBold(pointScale > 1.2);
    label->setFont(font);
    // A soft shadow keeps the text readable on any skin picture.
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setBlurRadius(6);
    shadow->setOffset(1, 1);
    shadow->setColor(QColor(0, 0, 0, 200));
    label->setGraphicsEffect(shadow);
    return label;
}

}  // namespace

SkinView::SkinView(QWidget* parent)
    : QWidget(parent),
      current_(makeLyricLabel("LyricLabel", 1.45, this)),
      next_(makeLyricLabel("LyricLabel2", 1.0, this)) {
    setObjectName(QStringLiteral("Picture1"));
    setMinimumHeight(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    // The stretches above and below the labels centre the two lines vertically.
    layout->addStretch(1);
    layout->addWidget(current_);
    layout->addWidget(next_);
    layout->addStretch(1);
    // Gives both labels a colour before any setting is applied.
    setLyricColour(16777215);
}

bool SkinView::loadPicture(const QString& path) {
    // An empty path clears the picture and counts as success, so the gradient is drawn again.
    if (path.isEmpty()) {
        picture_ = QPixmap();
        update();
        return true;
    }
    QPixmap picture(path);
    // A file that does not load leaves picture_ unchanged.
    if (picture.isNull()) {
        return false;
    }
    picture_ = picture;
    update();
    return true;
}

void SkinView::setLyricColour(qint32 rgb) {
    const QColor colour = colourFromRgbValue(rgb);
    for (QLabel* label : {current_, next_}) {
        QPalette palette = label->palette();
        // QLabel draws its text in the WindowText role, so changing that role in each label's
        // palette recolours the text.
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
}

void SkinView::setLyricsVisible(bool visible) {
    current_->setVisible(visible);
    next_->setVisible(visible);
}

void SkinView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(0x1d, 0x26, 0x3b));
        gradient.setColorAt(1, QColor(0x0b, 0x10, 0x1c));
        painter.fillRect(rect(), gradient);
        return;
    }
    // Fill the area, keeping the picture's proportions; the overflow is cut off evenly.
    const QSize scaled = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    // Example: an 800×400 picture in a 300×300 area scales to 600×300, and the target x is
    // (300−600)/2 = −150, so 150 pixels are cut off on each side.
    const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                       scaled.width(), scaled.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture_);
}

}  // namespace orvo
