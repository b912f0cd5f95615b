/*
 * Paints one named symbol in the middle of a fixed square. The colour token is kept by reference,
 * so it must outlive the widget, and is resolved at each paint.
 */
#include "Amp/AmpSymbolView.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

#include <cmath>

namespace qv {

AmpSymbolView::AmpSymbolView(std::string symbol, double size, const BrandColor& color, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), size_(size), color_(color)
{
    // Rounded up so the symbol is not cut: a size of 13.5 gets a 14-point square and is still
    // painted at 13.5.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    markAsDecorative(*this);
}

void AmpSymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Symbols::paint(painter, symbol_, QRectF(rect()).center(), size_, color_.color(this), QFont::DemiBold);
}

} // namespace qv
