#pragma once

#include <QWidget>
#include <QtGlobal>

namespace orvo {

// Window geometry is described and stored in twips (1/1440 inch): 15 twips are one pixel at
// 96 dpi. Conversions use the logical DPI of the screen the widget is on.
inline constexpr double kTwipsPerInch = 1440;

inline int twipsToPixels(double twips, qreal dotsPerInch) {
    return qRound(twips * dotsPerInch / kTwipsPerInch);
}

// Horizontal distances (widths, left offsets).
inline int twipsToPixelsX(double twips, const QWidget& widget) {
    return twipsToPixels(twips, widget.logicalDpiX());
}

// Vertical distances (heights, top offsets).
inline int twipsToPixelsY(double twips, const QWidget& widget) {
    return twipsToPixels(twips, widget.logicalDpiY());
}

inline int pixelsToTwips(int pixels, qreal dotsPerInch) {
    return qRound(pixels * kTwipsPerInch / dotsPerInch);
}

inline int pixelsToTwipsX(int pixels, const QWidget& widget) {
    return pixelsToTwips(pixels, widget.logicalDpiX());
}

inline int pixelsToTwipsY(int pixels, const QWidget& widget) {
    return pixelsToTwips(pixels, widget.logicalDpiY());
}

}  // namespace orvo
