/*
 * Draws a name with a chevron after it and reports the size that holds both. Measuring, baseline
 * and painting all take their text options from nameOptions() and the chevron's side from
 * chevronSize(), so what is drawn fits what was asked for. The name is kept as the button's own
 * text.
 */
#include "BackingScreen/TransportMenuLabel.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double chevronSpacing = 5;
constexpr int leastHeight = 28;

} // namespace

// The colour is held by reference, so it must outlive the label.
TransportMenuLabel::TransportMenuLabel(const QString& label, double size, const BrandColor& colour,
                                       QWidget* parent)
    : QAbstractButton(parent), size_(size), colour_(colour)
{
    installDesignAccessibility();
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TransportMenuLabel::setName(const QString& name)
{
    if (name == text())
        return;
    setText(name);
    // The size policy is fixed, so the layout has to ask for sizeHint() again before a longer name
    // gets its room.
    updateGeometry();
    update();
}

BrandMusicText::Options TransportMenuLabel::nameOptions() const
{
    BrandMusicText::Options options;
    // The text is laid out in the body style, so the wanted size is given as a ratio to the body
    // size.
    options.scale = size_ / BrandType::body().size;
    options.weight = BrandWeight::semibold;
    return options;
}

QSize TransportMenuLabel::sizeHint() const
{
    const QSizeF name = BrandMusicText::size(text(), BrandType::body(), nameOptions());
    // Rounded up so that no fraction is cut off: at size 20 the chevron is 7 wide, and a name 61.3
    // wide gives 73.3, so 74.
    return {static_cast<int>(std::ceil(name.width() + chevronSpacing + chevronSize())),
            std::max(leastHeight, static_cast<int>(std::ceil(name.height())))};
}

double TransportMenuLabel::firstBaseline(const QSize& size) const
{
    const double nameWidth = BrandMusicText::size(text(), BrandType::body(), nameOptions()).width();
    return BrandMusicText::baselineIn(QRectF(0, 0, nameWidth, size.height()), text(), BrandType::body(),
                                      nameOptions());
}

void TransportMenuLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isDown() ? 0.75 : 1);
    const double nameWidth = BrandMusicText::size(text(), BrandType::body(), nameOptions()).width();
    const QRectF nameRect(0, 0, nameWidth, height());
    painter.setPen(colour_.color(this));
    BrandMusicText::draw(painter, nameRect, text(), BrandType::body(), nameOptions());
    const double baseline = firstBaseline(size());
    const double chevron = chevronSize();
    // The point is the chevron's centre, so half its side up from the baseline rests its box on
    // it: 3.5 at size 20.
    Symbols::paint(painter, "chevron.down",
                   QPointF(nameWidth + chevronSpacing + chevron / 2, baseline - chevron / 2), chevron,
                   BrandColor::textTertiary().color(this), QFont::Bold);
}

} // namespace qv
