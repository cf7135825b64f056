/*
 * Paints the application icon with QPainter at a fixed set of sizes and gathers them in one QIcon.
 * Each place that uses the icon can then take the nearest drawn size instead of scaling a single
 * bitmap.
 */
#include "player/shell/ui/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

namespace orvo {

namespace {

QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = size / 2.0;
    // The gradient's centre sits up and to the left of the disc's centre: at size 32, r is 16 and
    // the centre is (12.8, 11.2).
    QRadialGradient disc(QPointF(r * 0.8, r * 0.7), r);
    disc.setColorAt(0, QColor(0xf6, 0xd3, 0x6f));
    disc.setColorAt(1, QColor(0xd2, 0x5f, 0x34));
    // The outline grows with the size but never drops below one pixel: 1 at size 32, 8 at size
    // 256.
    p.setPen(QPen(QColor(0x5a, 0x2a, 0x16), qMax(1.0, size / 32.0)));
    p.setBrush(disc);
    // Inset by one pixel so the outline is not clipped at the pixmap's edge.
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(QPen(QColor(255, 255, 255, 110), qMax(1.0, size / 40.0)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(r, r), r * 0.62, r * 0.62);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1b, 0x24, 0x38));
    p.drawEllipse(QPointF(r, r), r * 0.22, r * 0.22);
    return pixmap;
}

}  // namespace

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(drawIcon(size));
    }
    return icon;
}

}  // namespace orvo
