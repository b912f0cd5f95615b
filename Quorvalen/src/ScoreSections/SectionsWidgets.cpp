/*
 * Builds the small controls of the sections detail pane: rules, rows, capsules, steppers and three
 * kinds of button. A capsule owns a tight horizontal layout that add() fills, and a stepper is a
 * capsule that starts with its label and gets its buttons afterwards through setButtons(). The
 * buttons paint themselves, so each one's size has to agree with what its paintEvent() draws,
 * either through a size hint measured with the same font or through a fixed frame.
 */
#include "ScoreSections/SectionsWidgets.h"

#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ChoiceFrame.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Views/TokenColor.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qv {

QWidget* designRule(QWidget* parent, int width, int height)
{
    auto* rule = new QWidget(parent);
    // A line between parts: a drawing, nothing to tell.
    markAsDecorative(*rule);
    if (width > 0)
        rule->setFixedWidth(width);
    if (height > 0)
        rule->setFixedHeight(height);
    // A plain widget paints its palette's Window colour only with this on; without it the rule
    // would not show.
    rule->setAutoFillBackground(true);
    keepTokenColor(*rule, QPalette::Window, BrandColor::line());
    return rule;
}

// The layout installs itself on `row`, which owns it; the caller gets it back to add the items.
QHBoxLayout* sectionsDetailRow(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return layout;
}

SectionsCapsule::SectionsCapsule(QWidget* parent) : QWidget(parent)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(0);
    // Fixed both ways, the capsule stays at the size its items and padding ask for and is not
    // stretched by a wider row.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SectionsCapsule::add(QWidget* item)
{
    layout_->addWidget(item, 0, Qt::AlignVCenter);
}

void SectionsCapsule::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(BrandColor::text().color(this, 0.3), 1));
    // A 1 point pen is centred on its path, so half of it would be clipped at the widget's edge;
    // the inset of 0.5 keeps the line whole. A 22 by 20 capsule gets an outline of 21 by 19 with
    // corners of 9.5.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(outline, outline.height() / 2, outline.height() / 2);
}

SectionsStepper::SectionsStepper(const QString& text, int textPadding, QWidget* parent)
    : SectionsCapsule(parent)
{
    QFont font = BrandType::font(BrandType::caption());
    font.setWeight(QFont::DemiBold);
    label_ = new TokenLabel(text, BrandType::monospacedDigits(font), BrandColor::text(), this);
    label_->setContentsMargins(textPadding, 0, textPadding, 0);
    add(label_);
}

// Relies on the label already being in the layout: minus goes in at index 0, before it, and plus
// at the end. Each call adds two more widgets outside those already there.
void SectionsStepper::setButtons(QWidget* minus, QWidget* plus)
{
    // The cast holds because the SectionsCapsule constructor installs a QHBoxLayout as this
    // widget's layout; its own pointer to it is private.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(0, minus, 0, Qt::AlignVCenter);
    row->addWidget(plus, 0, Qt::AlignVCenter);
}

SectionsLinkButton::SectionsLinkButton(const QString& title, QWidget* parent) : SectionsButton(parent)
{
    setText(title);
    setAccessibleName(title);
    // Set on the widget rather than in paintEvent(), so that sizeHint() measures the font the
    // painter starts with.
    setFont(BrandType::font(10, QFont::Normal));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SectionsLinkButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounded up, so that a text 31.2 wide gets 32 points and its end is not cut.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))),
            static_cast<int>(std::ceil(metrics.height()))};
}

void SectionsLinkButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setOpacity(isDown() ? 0.6 : 1);
    p.setPen(BrandColor::accent().color(this));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

SectionsOptionButton::SectionsOptionButton(const QString& title, bool chosen, const QString& help,
                                           QWidget* parent)
    : SectionsButton(parent), chosen_(chosen)
{
    setText(title);
    setToolTip(help);
    setAccessibleName(help);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Shared by sizeHint() and paintEvent(): bold and medium differ in width, so measuring with
// another weight than the painted one would give the title the wrong room.
QFont SectionsOptionButton::titleFont() const
{
    QFont font = BrandType::font(BrandType::caption());
    font.setWeight(chosen_ ? QFont::Bold : QFont::Medium);
    return BrandType::monospacedDigits(font);
}

QSize SectionsOptionButton::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    // The padding is part of the hint, 10 either side and 4 above and below: a title 31.2 wide
    // asks for 51.2, rounded up to 52.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 20)),
            static_cast<int>(std::ceil(metrics.height() + 8))};
}

void SectionsOptionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1 : 0.4);
    paintChoiceFrame(p, QRectF(rect()), chosen_, this);
    p.setFont(titleFont());
    p.setPen((chosen_ ? BrandColor::text() : BrandColor::textSecondary()).color(this));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

SectionsSymbolButton::SectionsSymbolButton(std::string symbol, const QString& help, Face face,
                                           QWidget* parent)
    : SectionsButton(parent), symbol_(std::move(symbol)), face_(face)
{
    setToolTip(help);
    setAccessibleName(help);
    // The fixed size also makes size(), which sizeHint() returns, equal to the frame.
    setFixedSize(face_.frame);
}

// Presses in the corners outside the capsule are not clicks. In a 22 by 20 frame the corners have
// a radius of 10, so the point (0, 0) misses.
bool SectionsSymbolButton::hitButton(const QPoint& pos) const
{
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    return capsule.contains(pos);
}

void SectionsSymbolButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1 : 0.4);
    if (face_.outlined) {
        p.setPen(QPen(BrandColor::text().color(this, 0.3), 1));
        const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(outline, outline.height() / 2, outline.height() / 2);
    }
    Symbols::paint(p, symbol_, QRectF(rect()).center(), face_.symbolSize,
                   BrandColor::textSecondary().color(this), face_.weight);
}

} // namespace qv
