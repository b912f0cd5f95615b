/*
 * Paints a tinted frame with a symbol at its left and lays out a title, an optional message and
 * trailing widgets beside it. The look given at construction fixes fonts, measures and opacities,
 * and decides whether screen readers meet one element or a group. The symbol is painted, not a
 * child widget, so the layout's left margin and the painting code must agree on its place. Label
 * colours live in the labels' palettes and are set again when the banner's palette or parent
 * changes.
 */
#include "Tuner/TunerBanner.h"

#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

BannerLook BannerLook::tunerMicrophone()
{
    BannerLook look;
    look.titleFont = BrandType::font(BrandType::body().size, BrandWeight::semibold);
    look.titleColor = BrandColor::text();
    look.messageFont = BrandType::font(BrandType::caption());
    return look;
}

BannerLook BannerLook::ampMicrophone()
{
    BannerLook look;
    look.symbolSize = 20;
    look.titleFont = BrandType::font(BrandType::body().size, BrandWeight::bold);
    look.titleColor = BrandColor::text();
    look.messageFont = BrandType::font(BrandType::control());
    look.padding = 16;
    look.fillOpacity = 0.12;
    look.cornerRadius = 8;
    return look;
}

// Sets no title colour, so the title takes the tint. Zero outline opacity also brings the pen
// width to 0 when painting.
BannerLook BannerLook::tunerError()
{
    BannerLook look;
    look.symbolSize = static_cast<int>(BrandType::caption().size);
    look.titleFont = BrandType::font(BrandType::caption());
    look.padding = 10;
    look.spacing = 8;
    look.outlineOpacity = 0;
    look.alignedTop = false;
    look.isOneElement = true;
    return look;
}

TunerBanner::TunerBanner(std::string symbol, QColor tint, BannerLook look, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), tint_(tint), look_(std::move(look)),
      title_(new QLabel(this)), message_(new QLabel(this))
{
    title_->setFont(look_.titleFont);
    message_->setFont(look_.messageFont);
    title_->setWordWrap(true);
    message_->setWordWrap(true);
    // Hidden until setText() brings a message, so that the empty label takes no room in the
    // column.
    message_->hide();
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(title_);
    texts->addWidget(message_);
    auto* row = new QHBoxLayout(this);
    // The left margin keeps the texts clear of the painted symbol: 12 + 18 + 12 = 42 with the
    // default measures, 16 + 20 + 12 = 48 for the amplifier's look.
    row->setContentsMargins(look_.padding + look_.symbolSize + look_.spacing, look_.padding, look_.padding,
                            look_.padding);
    row->setSpacing(12);
    row->addLayout(texts, 1);
    applyColors();
}

void TunerBanner::setText(const QString& title, const QString& message)
{
    // Read before the labels change, or the comparison below would find no difference. Only the
    // title counts as the value: a new message alone sends no event.
    const QString before = accessibleValue();
    title_->setText(title);
    message_->setText(message);
    message_->setVisible(!message.isEmpty());
    if (look_.isOneElement && before != accessibleValue()) {
        QAccessibleValueChangeEvent changed(this, accessibleValue());
        QAccessible::updateAccessibility(&changed);
    }
}

QString TunerBanner::text() const
{
    return title_->text();
}

QString TunerBanner::accessibleValue() const
{
    return look_.isOneElement ? title_->text() : QString();
}

void TunerBanner::addTrailing(QWidget* widget)
{
    // The cast holds because the constructor installs a QHBoxLayout. With stretch 0 against the
    // texts' 1, the texts take the spare width.
    static_cast<QHBoxLayout*>(layout())->addWidget(widget, 0, Qt::AlignVCenter);
}

void TunerBanner::applyColors()
{
    QPalette title = title_->palette();
    title.setColor(QPalette::WindowText, look_.titleColor ? look_.titleColor->color(this) : tint_);
    title_->setPalette(title);
    QPalette message = message_->palette();
    message.setColor(QPalette::WindowText, BrandColor::textSecondary().color(this));
    message_->setPalette(message);
}

void TunerBanner::changeEvent(QEvent* event)
{
    // applyColors() changes the labels' palettes, not the banner's own, so it does not lead back
    // here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyColors();
    QWidget::changeEvent(event);
}

void TunerBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = tint_;
    fill.setAlphaF(static_cast<float>(look_.fillOpacity));
    QColor outline = tint_;
    outline.setAlphaF(static_cast<float>(look_.outlineOpacity));
    paintRoundedFrame(painter, QRectF(rect()), look_.cornerRadius, fill, outline,
                      look_.outlineOpacity > 0 ? 1 : 0, CornerStyle::continuous);
    const double half = look_.symbolSize / 2.0;
    // Top-aligned, the default look centres the symbol at 12 + 9 = 21; otherwise it follows the
    // banner's height.
    const double centreY = look_.alignedTop ? look_.padding + half : height() / 2.0;
    Symbols::paint(painter, symbol_, QPointF(look_.padding + half, centreY), look_.symbolSize, tint_,
                   QFont::DemiBold);
}

} // namespace qv
