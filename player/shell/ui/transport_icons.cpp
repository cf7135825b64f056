/*
 * Builds QIcons whose engine paints each transport glyph from triangles, rounded bars and a folder
 * shape on a 24×24 grid, scaled to the rectangle Qt asks for. Disabled icons are drawn in a
 * lighter grey ink. The pixmap path paints the same shapes into a transparent pixmap, and clone
 * copies only the kind.
 */
#include "player/shell/ui/transport_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace orvo {

namespace {

// Draws one glyph into a 24 × 24 design grid, scaled to the requested size.
class TransportIconEngine : public QIconEngine {
public:
    explicit TransportIconEngine(TransportIcon kind) : kind_(kind) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Translating and then scaling maps the grid onto rect; at 48×48, each grid unit becomes
        // two pixels.
        painter->scale(rect.width() / 24.0, rect.height() / 24.0);
        const QColor ink = mode == QIcon::Disabled ? QColor(150, 150, 150) : QColor(45, 55, 72);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        // A triangle spans rows 6 to 18 with its tip at row 12. It points right from x to x+w when
        // right is set, and otherwise points left from x+w to x.
        const auto triangle = [painter](qreal x, qreal w, bool right) {
            QPainterPath path;
            if (right) {
                path.moveTo(x, 6);
                path.lineTo(x + w, 12);
                path.lineTo(x, 18);
            } else {
                path.moveTo(x + w, 6);
                path.lineTo(x, 12);
                path.lineTo(x + w, 18);
            }
            path.closeSubpath();
            painter->drawPath(path);
        };
        // A bar is as tall as a triangle, rows 6 to 18, and is 2.4 units wide unless a width is
        // given.
        const auto bar = [painter](qreal x, qreal w = 2.4) {
            painter->drawRoundedRect(QRectF(x, 6, w, 12), 0.6, 0.6);
        };
        // A folder is a body 8 wide and 7 tall with a small tab on its upper left.
        const auto folder = [painter, &ink](qreal x) {
            painter->drawRoundedRect(QRectF(x, 8.5, 8, 7), 1, 1);
            painter->drawRoundedRect(QRectF(x, 7, 3.6, 3), 0.8, 0.8);
            (void)ink;
        };
        switch (kind_) {
            case TransportIcon::FolderStart:
                // FolderStart reads left to right as folder, bar and left-pointing triangle, and
                // NextFolder mirrors it.
                folder(3);
                bar(12.5, 2);
                triangle(14.5, 6.5, false);
                break;
            case TransportIcon::Back:
                // Two 8-wide triangles meet at x = 12 and together cover 4 to 20.
                triangle(4, 8, false);
                triangle(12, 8, false);
                break;
            case TransportIcon::Play:
                triangle(7, 11, true);
                break;
            case TransportIcon::Pause:
                bar(7, 3.4);
                bar(13.6, 3.4);
                break;
            case TransportIcon::Stop:
                painter->drawRoundedRect(QRectF(6.5, 6.5, 11, 11), 1.2, 1.2);
                break;
            case TransportIcon::Forward:
                triangle(4, 8, true);
                triangle(12, 8, true);
                break;
            case TransportIcon::Next:
                // The triangle runs from 5 to 14 and the bar from 15 to 17.4.
                triangle(5, 9, true);
                bar(15);
                break;
            case TransportIcon::NextFolder:
                triangle(3, 6.5, true);
                bar(9.5, 2);
                folder(13);
                break;
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // A new QPixmap's contents are undefined, so it is filled with transparent to keep
        // everything outside the glyph see-through.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new TransportIconEngine(kind_); }

private:
    TransportIcon kind_;
};

}  // namespace

QIcon transportIcon(TransportIcon kind) {
    // The QIcon takes ownership of the engine.
    return QIcon(new TransportIconEngine(kind));
}

}  // namespace orvo
