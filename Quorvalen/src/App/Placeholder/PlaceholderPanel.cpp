/*
 * Paints a rounded panel with a centred caption, using the button's own text as both the drawn
 * title and the accessible name.
 */
#include "App/Placeholder/PlaceholderPanel.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

PlaceholderPanel::PlaceholderPanel(std::string_view titleKey, QSize size, QWidget* parent)
    : QAbstractButton(parent), size_(size)
{
    setText(localized(titleKey));
    setAccessibleName(text());
    // Neither Tab nor a click moves the keyboard focus here.
    setFocusPolicy(Qt::NoFocus);
    resize(size);
}

void PlaceholderPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // The one-pixel outline is centred on the path, so half a pixel of inset keeps it inside the
    // widget: at width 100 the path runs from 0.5 to 99.5.
    panel.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(panel, BrandColor::surface().color(this));
    painter.setPen(BrandColor::line().color(this));
    painter.drawPath(panel);
    painter.setFont(BrandType::textFont(BrandType::caption()));
    painter.setPen(BrandColor::textTertiary().color(this));
    painter.drawText(rect(), Qt::AlignCenter, BrandType::styledText(BrandType::caption(), text()));
}

} // namespace qv
