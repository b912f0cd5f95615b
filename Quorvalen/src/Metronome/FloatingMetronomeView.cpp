#include "Metronome/FloatingMetronomeView.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

FloatingMetronomeView::FloatingMetronomeView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("metronomePanel"));
    setAccessibleName(localized("metronome.title"));
    resize(sizeHint());
}

void FloatingMetronomeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(panel, BrandColor::surface().color(this));
    painter.setPen(BrandColor::line().color(this));
    painter.drawPath(panel);
    painter.setFont(BrandType::textFont(BrandType::caption()));
    painter.setPen(BrandColor::textTertiary().color(this));
    painter.drawText(rect(), Qt::AlignCenter,
                     BrandType::styledText(BrandType::caption(), localized("metronome.title")));
}

} // namespace qv
