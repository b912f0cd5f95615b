/*
 * Paints the cables as a layer that lets pointer events through to what lies below. setStages
 * replaces the rectangles and the scale and asks for a repaint; paintEvent computes the geometry
 * from them anew, so no derived shape can go stale.
 */
#include "PedalWindow/PatchCables.h"

#include "PedalWindow/PatchCableGeometry.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>

namespace qv {

PatchCables::PatchCables(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only a drawing over the board: the stages it joins speak for themselves.
    markAsDecorative(*this);
}

void PatchCables::setStages(std::vector<QRectF> stages, double scale)
{
    stages_ = std::move(stages);
    scale_ = scale;
    update();
}

void PatchCables::paintEvent(QPaintEvent*)
{
    const std::vector<PatchCable> cables = patchCables(stages_, scale_);
    if (cables.empty())
        return;
    const CableMetrics metrics = CableMetrics::at(scale_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const PatchCable& cable : cables) {
        // The thin grey stroke goes over the wide black one as a highlight. The plugs come last,
        // to cover the cord's square ends.
        painter.setPen(QPen(Qt::black, metrics.cordWidth));
        painter.drawPath(cable.cord);
        painter.setPen(QPen(QColor::fromRgbF(0.34f, 0.34f, 0.34f), metrics.highlightWidth));
        painter.drawPath(cable.cord);
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::brass().color(this));
        painter.drawPath(continuousRoundedRect(cable.firstPlug, 1.5));
        painter.drawPath(continuousRoundedRect(cable.secondPlug, 1.5));
        // Without this reset the next cable's cord would be filled with brass, since drawPath also
        // fills open paths.
        painter.setBrush(Qt::NoBrush);
    }
}

} // namespace qv
