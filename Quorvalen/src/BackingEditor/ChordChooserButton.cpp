#include "BackingEditor/ChordChooserButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/RoundedFrame.h"

#include <QPainter>

namespace qv {

ChordChooserButton::ChordChooserButton(const QString& text, bool selected, QWidget* parent)
    : QPushButton(text, parent), selected_(selected)
{
}

void ChordChooserButton::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        const QColor plate =
            selected_ ? BrandColor::accent().color(this) : BrandColor::text().color(this, 0.08);
        paintRoundedFrame(painter, QRectF(rect()), 4, plate, Qt::transparent, 0, CornerStyle::continuous);
    }
    QPushButton::paintEvent(event);
}

} // namespace qv
