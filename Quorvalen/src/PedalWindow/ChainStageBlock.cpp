/*
 * Sizes and paints the amplifier or cabinet block. Scale and slot height are what changes over its
 * life: setScale stores both, resizes to sizeHint and repaints, while blockRect derives the
 * painted rectangle from them through StageBlockMetrics. The widget takes the slot's height when
 * one is given, and the block hangs from its top edge.
 */
#include "PedalWindow/ChainStageBlock.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

double StageBlockMetrics::cornerRadius(double scale)
{
    return 6 * std::max(scale, 0.5);
}

double StageBlockMetrics::ampHeight(double scale, std::optional<double> slotHeight)
{
    // The floor of 60 x scale wins in low slots. At scale 1 an unknown slot counts as 150 and
    // gives 90, while a slot of 80 would give 48 and is raised to 60.
    return std::max(60 * scale, 0.6 * slotHeight.value_or(150 * scale));
}

double StageBlockMetrics::pluginHeight(double scale, std::optional<double> slotHeight)
{
    return std::max(80 * scale, 0.7 * slotHeight.value_or(150 * scale));
}

ChainStageBlock::ChainStageBlock(const QString& label, double scale, std::optional<double> height,
                                 QWidget* parent)
    : QWidget(parent), label_(label), scale_(scale), height_(height)
{
    // The label also picks the spoken name: exactly "AMP" is announced as the amplifier, any other
    // text as the cabinet.
    setAccessibleName(localized(label == QLatin1String("AMP") ? "a11y.pedalwindow.chain.amp"
                                                              : "a11y.pedalwindow.chain.cab"));
    resize(sizeHint());
}

void ChainStageBlock::setScale(double scale, std::optional<double> height)
{
    scale_ = scale;
    height_ = height;
    resize(sizeHint());
    update();
}

QRectF ChainStageBlock::blockRect() const
{
    return QRectF(0, 0, 60 * scale_, StageBlockMetrics::ampHeight(scale_, height_));
}

QSize ChainStageBlock::sizeHint() const
{
    const QRectF block = blockRect();
    // Rounded up, so that a fractional size does not cut off the block's last pixel.
    return QSize(int(std::ceil(block.width())), int(std::ceil(height_.value_or(block.height()))));
}

void ChainStageBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF block = blockRect();
    const double radius = StageBlockMetrics::cornerRadius(scale_);
    painter.setBrush(QColor::fromRgbF(0.12f, 0.12f, 0.12f));
    QColor rim = BrandColor::brass().color(ColorScheme::dark);
    rim.setAlphaF(0.8f);
    painter.setPen(QPen(rim, 1));
    painter.drawPath(continuousRoundedRect(block, radius));
    painter.setFont(BrandType::font(std::max(13 * scale_, 9.0), QFont::Bold));
    painter.setPen(BrandColor::text().color(ColorScheme::dark));
    painter.drawText(block.adjusted(0, 34 * scale_, 0, 0), Qt::AlignHCenter | Qt::AlignTop, label_);
}

} // namespace qv
