#pragma once

#include <QPainter>
#include <QRectF>

class QWidget;

namespace qv {

// The accent fill and rim of a chosen element, or the idle rim: the choice frame
// that buttons, chips, toggles and choosable items share. [main thread]
void paintChoiceFrame(QPainter& painter, const QRectF& rect, bool chosen, const QWidget* widget);

} // namespace qv
