/*
 * Paints one pedal's tile and turns a mouse release or an assistive action into one of two
 * signals. The tile changes no pedal itself; whoever made it connects the signals. powerRect is
 * the shared measure: painting, spoken parts and the mouse all place the border between the two
 * buttons by it.
 */
#include "Amp/ChainStrip/PedalTile.h"

#include "Plugins/SpokenPartsAccessible.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ColorScheme.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

namespace {

QFont titleFont()
{
    return BrandType::font(10, BrandWeight::bold);
}

QFont nicknameFont()
{
    return BrandType::font(9, BrandWeight::semibold);
}

// "NOISE GATE" → "Noise Gate".
QString capitalised(const QString& title)
{
    // Two spaces in a row give an empty word, which has no first letter to raise; joining puts
    // both spaces back.
    QStringList words = title.toLower().split(QLatin1Char(' '));
    for (auto& word : words) {
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

// The tile keeps a reference to the pedal, so the PedalSpec must outlive it.
PedalTile::PedalTile(const PedalSpec& pedal, QWidget* parent) : QWidget(parent), pedal_(pedal)
{
    SpokenPartsAccessible::install<PedalTile>();
    setAccessibleName(capitalised(pedal_.design.title) + QStringLiteral(", ") + pedal_.design.nickname);
    setToolTip(localizedFormat("a11y.pedal.off.label", {capitalised(pedal_.design.title).toStdString()}));
}

// The areas are worked out from the current size at each call. They meet 4 past the power circle,
// the same border that mouseReleaseEvent uses, and the actions emit the same signals as the mouse.
std::vector<SpokenPart> PedalTile::spokenParts()
{
    const QRectF power = powerRect();
    const QString title = capitalised(pedal_.design.title);
    return {{power,
             localizedFormat("a11y.pedal.off.label", {title.toStdString()}),
             localized("a11y.enabled"),
             {},
             true,
             [this] { emit switchOffRequested(); }},
            {QRectF(power.right() + 4, 0, width() - power.right() - 4, height()),
             accessibleName(),
             {},
             localized("a11y.pedalwindow.pedal.hint"),
             true,
             [this] { emit pedalWindowRequested(); }}};
}

QSize PedalTile::sizeHint() const
{
    const int text = std::max(QFontMetrics(titleFont()).horizontalAdvance(pedal_.design.title),
                              QFontMetrics(nicknameFont()).horizontalAdvance(pedal_.design.nickname));
    // 6 margin, 20 circle, 8 gap, the wider of the two texts, 12 margin: a text 60 wide gives a
    // tile of 106 by 40. paintEvent starts the text at the same 34.
    return {6 + 20 + 8 + text + 12, 40};
}

QRectF PedalTile::powerRect() const
{
    // Centred vertically: at height 40 the circle covers 6 to 26 across and 10 to 30 down.
    return {6, height() / 2.0 - 10, 20, 20};
}

void PedalTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = pedal_.design.look.accent;
    QColor outline = accent;
    outline.setAlphaF(0.6f);
    paintRoundedFrame(painter, QRectF(rect()), 6.5, BrandColor::well().color(this), outline, 1,
                      CornerStyle::continuous);
    const QRectF power = powerRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(power);
    Symbols::paint(painter, "power", power.center(), 9, brandLabel(accent, std::nullopt, this), QFont::Bold);
    const double left = power.right() + 8;
    painter.setFont(titleFont());
    painter.setPen(BrandColor::text().color(this));
    painter.drawText(QRectF(left, height() / 2.0 - 13, width() - left, 13), Qt::AlignLeft | Qt::AlignBottom,
                     pedal_.design.title);
    painter.setFont(nicknameFont());
    // The accent colours the nickname in the dark scheme only; otherwise it takes the secondary
    // text colour.
    painter.setPen(effectiveScheme(this) == ColorScheme::dark ? accent
                                                              : BrandColor::textSecondary().color(this));
    painter.drawText(QRectF(left, height() / 2.0 + 1, width() - left, 12), Qt::AlignLeft | Qt::AlignTop,
                     pedal_.design.nickname);
}

void PedalTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the tile cancels the press.
    if (!rect().contains(event->position().toPoint()))
        return;
    // The whole strip left of x = 30 counts as the power button, at any height, not just the
    // circle.
    if (event->position().x() < powerRect().right() + 4)
        emit switchOffRequested();
    else
        emit pedalWindowRequested();
}

} // namespace qv
