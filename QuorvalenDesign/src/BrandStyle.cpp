#include "QuorvalenDesign/BrandStyle.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSplitterHandle>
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

// A check box: a well framed in the text colour strong enough to stand out as a
// mark from any panel; checked, an accent square with a checkmark in the colour
// readable on it.
void paintCheckBox(QPainter& painter, const QStyleOption& option, const QWidget* widget)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool checked = option.state & (QStyle::State_On | QStyle::State_NoChange);
    painter.setOpacity(enabled ? 1.0 : 0.4);
    if (checked) {
        const QColor accent = BrandColor::accent().color(widget);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(box.adjusted(-0.5, -0.5, 0.5, 0.5), 3, 3);
        const QColor ink = brandLabel(accent, std::nullopt, widget);
        if (option.state & QStyle::State_NoChange)
            Symbols::paint(painter, "minus", box.center(), box.width() * 0.8, ink, QFont::Bold);
        else
            Symbols::paint(painter, "checkmark", box.center(), box.width() * 0.8, ink, QFont::Bold);
    } else {
        painter.setPen(QPen(BrandColor::text().color(widget, 0.55), 1));
        painter.setBrush(BrandColor::well().color(widget));
        painter.drawRoundedRect(box, 3, 3);
    }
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
    case PE_IndicatorCheckBox:
        paintCheckBox(*painter, *option, widget);
        return;
    case PE_FrameFocusRect:
        // The application draws its own focus ring in the accent colour.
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

void BrandStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Only a nameless scroll area still taking Qt's own default: one its owner set otherwise
    // keeps it, and a named one is a page that the keyboard scrolls, which a screen reader names.
    if (auto* scroll = qobject_cast<QScrollArea*>(widget);
        scroll != nullptr && scroll->focusPolicy() == Qt::StrongFocus && scroll->accessibleName().isEmpty())
        scroll->setFocusPolicy(Qt::NoFocus);
    // A splitter's handle and a size grip are only dragged by the pointer: a screen reader would
    // meet them as elements of no role.
    if (qobject_cast<QSplitterHandle*>(widget) != nullptr || qobject_cast<QSizeGrip*>(widget) != nullptr)
        markAsDecorative(*widget);
}

void applyBrandChromeFonts()
{
    const QFont font = BrandType::font(BrandType::body());
    for (const char* className : {"QMenu", "QMenuBar", "QTipLabel"})
        QApplication::setFont(font, className);
    QToolTip::setFont(font);
}

} // namespace qv
