#include "Plugins/LoadedPluginChip.h"

#include "Plugins/SpokenPartsAccessible.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace qv {

namespace {

QFont nameFont(bool bypassed)
{
    QFont font = BrandType::font(10, BrandWeight::bold);
    font.setStrikeOut(bypassed);
    return font;
}

QFont makerFont()
{
    return BrandType::font(9, BrandWeight::semibold);
}

} // namespace

LoadedPluginChip::LoadedPluginChip(const QString& name, const QString& maker, bool bypassed, QWidget* parent)
    : QWidget(parent), name_(name), maker_(maker), bypassed_(bypassed)
{
    SpokenPartsAccessible::install<LoadedPluginChip>();
    setAccessibleName(name_ + QStringLiteral(", ") + maker_);
}

QSize LoadedPluginChip::sizeHint() const
{
    const int text = std::max(QFontMetrics(nameFont(false)).horizontalAdvance(name_),
                              QFontMetrics(makerFont()).horizontalAdvance(maker_));
    return {6 + 20 + 8 + text + 12, 40};
}

QRectF LoadedPluginChip::powerRect() const
{
    return {6, height() / 2.0 - 10, 20, 20};
}

std::vector<SpokenPart> LoadedPluginChip::spokenParts()
{
    const QRectF power = powerRect();
    const QRectF names(power.right() + 4, 0, width() - power.right() - 4, height());
    return {bypassPart(power, name_, bypassed_, [this] { emit bypassToggled(); }),
            editorPart(names, name_, maker_, [this] { emit editorRequested(); })};
}

void LoadedPluginChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor success = BrandColor::success().color(this);
    paintRoundedFrame(painter, QRectF(rect()), 6.5, BrandColor::well().color(this),
                      bypassed_ ? BrandColor::line().color(this) : BrandColor::success().color(this, 0.6), 1,
                      CornerStyle::continuous);

    const QRectF power = powerRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(bypassed_ ? BrandColor::text().color(this, 0.1) : success);
    painter.drawEllipse(power);
    Symbols::paint(painter, "power", power.center(), 9,
                   bypassed_ ? BrandColor::textTertiary().color(this) : BrandColor::ink().color(this),
                   QFont::Bold);

    const double left = power.right() + 8;
    painter.setFont(nameFont(bypassed_));
    painter.setPen(bypassed_ ? BrandColor::textTertiary().color(this) : BrandColor::text().color(this));
    painter.drawText(QRectF(left, height() / 2.0 - 13, width() - left, 13), Qt::AlignLeft | Qt::AlignBottom,
                     name_);
    painter.setFont(makerFont());
    painter.setPen(BrandColor::textSecondary().color(this));
    painter.drawText(QRectF(left, height() / 2.0 + 1, width() - left, 12), Qt::AlignLeft | Qt::AlignTop,
                     maker_);
}

void LoadedPluginChip::mouseReleaseEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    if (event->position().x() < powerRect().right() + 4)
        emit bypassToggled();
    else
        emit editorRequested();
}

bool LoadedPluginChip::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const bool onPower = help->pos().x() < powerRect().right() + 4;
    QToolTip::showText(help->globalPos(),
                       localized(onPower ? (bypassed_ ? "plugins.tooltip.activate" : "plugins.tooltip.bypass")
                                         : "plugins.tooltip.open_ui"),
                       this);
    return true;
}

} // namespace qv
