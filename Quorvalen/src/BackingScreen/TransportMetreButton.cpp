/*
 * Draws a caption and a fraction side by side as one button and reports the size they need.
 * sizeHint() and paintEvent() measure with the same fonts, strings and spacing, so a change to one
 * of them must reach both. The fraction is kept as the button's own text and alone decides the
 * height and the baseline.
 */
#include "BackingScreen/TransportMetreButton.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double metreTextSpacing = 6;
constexpr int metreLeastHeight = 28;

} // namespace

TransportMetreButton::TransportMetreButton(QWidget* parent) : QAbstractButton(parent)
{
    installDesignAccessibility();
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TransportMetreButton::setFraction(const QString& fraction)
{
    // Set before the early return, so the accessible name is renewed even when the fraction stays
    // the same.
    setAccessibleName(localized("backing.meter") + QLatin1Char(' ') + fraction);
    if (fraction == text())
        return;
    setText(fraction);
    updateGeometry();
    update();
}

QString TransportMetreButton::caption() const
{
    // Both measuring and drawing go through this styled string, since styling can change the
    // text's width.
    return BrandType::styledText(BrandType::label(), localized("backing.meter"));
}

QFont TransportMetreButton::captionFont() const
{
    return BrandType::textFont(BrandType::label());
}

QFont TransportMetreButton::fractionFont() const
{
    // Digits of one width keep the button equally wide when 3/4 becomes 4/4.
    return BrandType::monospacedDigits(
        BrandType::font(BrandType::sectionTitle().size, BrandWeight::semibold));
}

double TransportMetreButton::firstBaseline(const QSize& size) const
{
    // Both texts stand on the fraction's baseline, the fraction centred in the height.
    const QFontMetricsF fraction(fractionFont());
    // In a height of 28, a font 20 high with an ascent of 15 leaves 4 above it and puts the
    // baseline at 19.
    return (size.height() - fraction.height()) / 2 + fraction.ascent();
}

QSize TransportMetreButton::sizeHint() const
{
    const QFontMetricsF captionMetrics(captionFont());
    const QFontMetricsF fraction(fractionFont());
    const double width =
        captionMetrics.horizontalAdvance(caption()) + metreTextSpacing + fraction.horizontalAdvance(text());
    // The least height holds for small fonts; a taller fraction makes the button grow.
    return {static_cast<int>(std::ceil(width)),
            std::max(metreLeastHeight, static_cast<int>(std::ceil(fraction.height())))};
}

void TransportMetreButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isDown() ? 0.75 : 1);
    const double baseline = firstBaseline(size());
    painter.setFont(captionFont());
    painter.setPen(BrandColor::textTertiary().color(this));
    // drawText() with a point takes y as the baseline, so the two font sizes line up without
    // further correction.
    painter.drawText(QPointF(0, baseline), caption());
    const double captionWidth = QFontMetricsF(captionFont()).horizontalAdvance(caption());
    painter.setFont(fractionFont());
    painter.setPen(BrandColor::text().color(this));
    painter.drawText(QPointF(captionWidth + metreTextSpacing, baseline), text());
}

} // namespace qv
