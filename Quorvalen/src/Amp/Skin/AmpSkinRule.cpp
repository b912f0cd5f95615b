/*
 * Fills two adjacent columns, each 1 point wide, over the widget's height, in the pair of colours
 * copied from the skin at construction.
 */
#include "Amp/Skin/AmpSkinRule.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QPainter>

namespace qv {

AmpSkinRule::AmpSkinRule(const AmpSkin& skin, QWidget* parent) : QWidget(parent), colors_(skin.rule)
{
    setFixedSize(2, 100);
    markAsDecorative(*this);
}

void AmpSkinRule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, 1, height()), colors_.first);
    painter.fillRect(QRectF(1, 0, 1, height()), colors_.second);
}

} // namespace qv
