/*
 * Paints a tinted box with a warning sign, while a child label holds the text, lays it out and
 * supplies the spoken value.
 */
#include "Amp/AmpErrorChip.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Views/TokenColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace qv {

AmpErrorChip::AmpErrorChip(QWidget* parent) : QWidget(parent), label_(new QLabel(this))
{
    auto* row = new QHBoxLayout(this);
    // The 30 on the left keeps the text clear of the sign that paintEvent draws at x 18; change
    // the two together.
    row->setContentsMargins(12 + 12 + 6, 8, 12, 8);
    label_->setFont(BrandType::font(10, QFont::Normal));
    label_->setWordWrap(true);
    keepTokenColor(*label_, QPalette::WindowText, BrandColor::textSecondary());
    row->addWidget(label_);
    setAccessibleName(localized("a11y.tuner.error"));
}

void AmpErrorChip::setText(const QString& text)
{
    // An unchanged text is not announced again. The label is set before the event goes out,
    // because accessibleValue reads from it.
    if (text == label_->text())
        return;
    label_->setText(text);
    QAccessibleValueChangeEvent changed(this, text);
    QAccessible::updateAccessibility(&changed);
}

QString AmpErrorChip::text() const
{
    return label_->text();
}

void AmpErrorChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = BrandColor::warning().color(this);
    const QPainterPath shape = continuousRoundedRect(QRectF(rect()), 6);
    // Only this copy is made faint; the sign keeps the full tint.
    QColor fill = tint;
    fill.setAlphaF(0.1f);
    painter.fillPath(shape, fill);
    Symbols::paint(painter, "exclamationmark.triangle.fill", QPointF(12 + 6, height() / 2.0), 12, tint);
}

} // namespace qv
