#include "BackingEditor/ChordChooserButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/RoundedFrame.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

ChordChooserButton::ChordChooserButton(const QString& text, bool selected, QWidget* parent)
    : QPushButton(text, parent), selected_(selected)
{
}

void ChordChooserButton::setFaces(Faces faces)
{
    faces_ = std::move(faces);
    update();
}

void ChordChooserButton::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        const QColor plate =
            selected_ ? BrandColor::accent().color(this) : BrandColor::text().color(this, 0.08);
        paintRoundedFrame(painter, QRectF(rect()), plateRadius_, plate, Qt::transparent, 0,
                          CornerStyle::continuous);
        if (faces_) {
            paintFaces(painter, *faces_);
            return;
        }
    }
    QPushButton::paintEvent(event);
}

void ChordChooserButton::paintFaces(QPainter& painter, const Faces& faces) const
{
    constexpr double sidePadding = 4;
    const QString first = text().section(QLatin1Char('\n'), 0, 0);
    const QString second = text().section(QLatin1Char('\n'), 1);
    const double room = std::max(1.0, width() - 2 * sidePadding);
    QFont secondFont = faces.second;
    const double natural = QFontMetricsF(secondFont).horizontalAdvance(second);
    if (natural > room && secondFont.pixelSize() > 0) {
        const double scale = std::max(faces.secondLeastScale, room / natural);
        secondFont.setPixelSize(std::max(1, static_cast<int>(std::floor(secondFont.pixelSize() * scale))));
    }
    const QFontMetricsF firstMetrics(faces.first);
    const QFontMetricsF secondMetrics(secondFont);
    const double firstHeight = firstMetrics.height();
    const double secondHeight = second.isEmpty() ? 0 : secondMetrics.height();
    const double top = (height() - firstHeight - (second.isEmpty() ? 0 : 1 + secondHeight)) / 2;
    const auto ink = [&](const BrandColor* colour) {
        if (selected_)
            return BrandColor::ink().color(this);
        return colour != nullptr ? colour->color(this) : BrandColor::text().color(this);
    };
    painter.setFont(faces.first);
    painter.setPen(ink(faces.firstColour));
    painter.drawText(QRectF(sidePadding, top, room, firstHeight), Qt::AlignCenter,
                     firstMetrics.elidedText(first, Qt::ElideRight, room));
    if (second.isEmpty())
        return;
    painter.setFont(secondFont);
    painter.setPen(ink(faces.secondColour));
    painter.drawText(QRectF(sidePadding, top + firstHeight + 1, room, secondHeight), Qt::AlignCenter,
                     secondMetrics.elidedText(second, Qt::ElideRight, room));
}

} // namespace qv
