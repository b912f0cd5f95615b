#include "PedalWindow/PluginStageBlock.h"

#include "PedalWindow/ChainStageBlock.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

const QColor activeRed = QColor::fromRgbF(0.93f, 0.26f, 0.20f);

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The power switch's click area as a button of its own: the block paints its face.
class PowerSwitch : public QAbstractButton, public AccessibleControl {
public:
    explicit PowerSwitch(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

PluginStageBlock::PluginStageBlock(const QString& name, bool bypassed, double scale,
                                   std::optional<double> height, QWidget* parent)
    : QWidget(parent), switch_(new PowerSwitch(this))
{
    connect(switch_, &QAbstractButton::clicked, this, [this] {
        if (onToggle_)
            onToggle_();
    });
    setState(name, bypassed, scale, height);
}

QString PluginStageBlock::accessibleValue() const
{
    return localized(bypassed_ ? "a11y.disabled" : "a11y.enabled");
}

QStringList PluginStageBlock::accessibleNamedActions() const
{
    return QStringList{localized("plugins.tooltip.open_ui")} + moves_.names();
}

void PluginStageBlock::accessibleNamedAction(int index)
{
    if (index == 0) {
        if (onOpen_)
            onOpen_();
        return;
    }
    const QStringList moves = moves_.names();
    if (index - 1 < moves.size())
        moves_.run(moves[index - 1]);
}

void PluginStageBlock::setState(const QString& name, bool bypassed, double scale,
                                std::optional<double> height)
{
    name_ = name;
    bypassed_ = bypassed;
    scale_ = scale;
    height_ = height;
    setAccessibleName(localizedFormat("a11y.pedalwindow.chain.plugin", {name.toStdString()}));
    const QString switchText = localized(bypassed ? "plugins.tooltip.activate" : "plugins.tooltip.bypass");
    switch_->setToolTip(switchText);
    switch_->setAccessibleName(switchText);
    resize(sizeHint());
    switch_->setGeometry(switchArea().toRect());
    update();
}

QRectF PluginStageBlock::blockRect() const
{
    return QRectF(0, 0, 96 * scale_, StageBlockMetrics::pluginHeight(scale_, height_));
}

QSize PluginStageBlock::sizeHint() const
{
    const QRectF block = blockRect();
    return QSize(int(std::ceil(block.width())), int(std::ceil(height_.value_or(block.height()))));
}

QRectF PluginStageBlock::switchArea() const
{
    const QRectF block = blockRect();
    return QRectF(block.center().x() - 12, block.bottom() - 8 * scale_ - 24 - 4 * scale_, 24, 24);
}

void PluginStageBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(bypassed_ ? 0.7 : 1);
    const QRectF block = blockRect();
    const double radius = StageBlockMetrics::cornerRadius(scale_);
    const QColor brass = BrandColor::brass().color(ColorScheme::dark);
    painter.setBrush(QColor::fromRgbF(0.12f, 0.12f, 0.12f));
    painter.setPen(QPen(withAlpha(brass, bypassed_ ? 0.35 : 0.8), 1));
    painter.drawRoundedRect(block, radius, radius);

    const QRectF content = block.adjusted(8 * scale_, 8 * scale_, -8 * scale_, 0);
    QFont tag = BrandType::font(std::max(9 * scale_, 7.0), QFont::Black, 1);
    painter.setFont(tag);
    painter.setPen(brass);
    const double tagHeight = QFontMetricsF(tag).height();
    painter.drawText(QRectF(content.left(), content.top(), content.width(), tagHeight), Qt::AlignCenter,
                     QStringLiteral("PLUG-IN"));

    // The name wraps to three lines, shrinking to 0.7 of its size before it is cut.
    const QRectF switchRect = switchArea();
    const QRectF nameRect(content.left(), content.top() + tagHeight + 8 * scale_, content.width(),
                          switchRect.top() - content.top() - tagHeight - 12 * scale_);
    double size = std::max(12 * scale_, 9.0);
    QFont nameFont = BrandType::font(size, QFont::Bold);
    const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
    for (const double floor = size * 0.7; size > floor; size -= 0.5) {
        nameFont = BrandType::font(size, QFont::Bold);
        const QRectF needed = QFontMetricsF(nameFont).boundingRect(nameRect, flags, name_);
        if (needed.height() <= std::min(nameRect.height(), 3 * QFontMetricsF(nameFont).lineSpacing()) + 0.5)
            break;
    }
    painter.setFont(nameFont);
    painter.setPen(BrandColor::text().color(ColorScheme::dark));
    painter.save();
    painter.setClipRect(nameRect);
    painter.drawText(nameRect, flags, name_);
    painter.restore();

    const double face = std::max(12 * scale_, 7.2);
    const QRectF faceRect(switchRect.center().x() - face / 2, switchRect.center().y() - face / 2, face, face);
    painter.setBrush(bypassed_ ? QColor::fromRgbF(0.25f, 0.25f, 0.25f) : activeRed);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.6f), 1));
    painter.drawEllipse(faceRect);
}

void PluginStageBlock::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (switchArea().contains(event->position())) {
        if (onToggle_)
            onToggle_();
    } else if (onOpen_) {
        onOpen_();
    }
}

} // namespace qv
