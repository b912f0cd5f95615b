#pragma once

#include <QColor>
#include <QImage>

class QWidget;

namespace qv::test {

// Lays the widget out at its current size (or the given one) and paints it into an
// image, as the offscreen platform would show it.
QImage renderWidget(QWidget& widget);
QImage renderWidget(QWidget& widget, QSize size);

// True when the two colours differ by at most `tolerance` in each channel.
bool colorsClose(QColor a, QColor b, int tolerance = 2);

} // namespace qv::test
