#include "QuorvalenDesign/BrandStyle.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolTip>

namespace qv {

namespace {

QPainterPath panelPath(const QRect& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return path;
}

// A surface panel with a one-point rule in the line colour along its edge.
void paintPanel(QPainter& painter, const QRect& rect, const QBrush& fill, const QWidget* widget,
                double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(BrandColor::line().color(widget), 1));
    painter.setBrush(fill);
    painter.drawPath(panelPath(rect, radius));
    painter.restore();
}

} // namespace

BrandStyle::BrandStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void BrandStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_PanelTipLabel:
        // The window behind the corners is cut away by the tool tip's mask.
        painter->fillRect(option->rect, option->palette.toolTipBase());
        paintPanel(*painter, option->rect, option->palette.toolTipBase(), widget, toolTipRadius);
        return;
    case PE_PanelMenu:
        paintPanel(*painter, option->rect, option->palette.base(), widget, 0);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int BrandStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ToolTipLabelFrameWidth)
        return toolTipPadding;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int BrandStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_EtchDisabledText:
    case SH_DitherDisabledText:
        return 0;
    case SH_ToolTip_Mask:
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData); mask != nullptr && option) {
            QPainterPath outline;
            outline.addRoundedRect(QRectF(option->rect), toolTipRadius, toolTipRadius);
            mask->region = QRegion(outline.toFillPolygon().toPolygon());
            return 1;
        }
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void applyBrandChromeFonts()
{
    const QFont font = BrandType::font(BrandType::body());
    for (const char* className : {"QMenu", "QMenuBar", "QTipLabel"})
        QApplication::setFont(font, className);
    QToolTip::setFont(font);
}

} // namespace qv
