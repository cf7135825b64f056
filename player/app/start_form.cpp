/*
 * Draws the frameless start-up splash window. The constructor fixes its size and centres it on the
 * primary screen's available area. paintEvent paints the whole picture by hand on every repaint,
 * with no child widgets or images.
 */
#include "player/app/start_form.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace orvo {

StartForm::StartForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form3"));
    setFixedSize(320, 120);
    // With no primary screen, the window stays where the system places it. Otherwise its centre is
    // moved onto the available area's centre: a 1920 × 1040 area puts the top-left corner at (800,
    // 460).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void StartForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x23, 0x31, 0x52));
    sky.setColorAt(1, QColor(0x0c, 0x12, 0x22));
    p.fillRect(rect(), sky);

    // A disc with a sound wave running through it.
    const QPointF centre(62, 60);
    QRadialGradient disc(centre, 40);
    disc.setColorAt(0, QColor(0xf3, 0xc6, 0x5f));
    disc.setColorAt(1, QColor(0xd9, 0x6c, 0x3b));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(centre, 40, 40);
    p.setBrush(QColor(0x0c, 0x12, 0x22));
    p.drawEllipse(centre, 8, 8);
    QPainterPath wave;
    wave.moveTo(14, 60);
    // The wave starts at the disc's left edge (62 − 40 = 14) and fades with distance. At x = 274
    // the decay factor is exp(−1), so the 9-pixel swing has shrunk to about 3.3 pixels.
    for (int x = 14; x <= 306; x += 2) {
        const double t = (x - 14) / 18.0;
        wave.lineTo(x, 60 + 9 * std::sin(t) * std::exp(-(x - 14) / 260.0));
    }
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);

    QFont title = font();
    title.setPointSizeF(15);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // The text starts at x = 114, to the right of the disc's edge at 102, in a 200-wide box that
    // ends 6 pixels short of the 320-pixel width.
    p.drawText(QRectF(114, 28, 200, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Orvo Player Kalo"));
    QFont small = font();
    small.setPointSizeF(8.5);
    p.setFont(small);
    p.setPen(QColor(0xc8, 0xd2, 0xe6));
    p.drawText(QRectF(114, 72, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("starting…"));
}

}  // namespace orvo
