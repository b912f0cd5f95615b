/*
 * Draws two kinds of push button by hand: a text button with an optional symbol, and a chip of
 * fixed size with a small caption above its title. For the text button, the size hint and the
 * painting use the same padding and symbol width, so a change to one must be matched in the other
 * or the label no longer fits. Setters that alter the label's size ask for a new layout as well as
 * a repaint. The chip is sized once by its constructor and centres its lines within that.
 */
#include "QuorvalenDesign/BrandButton.h"

#include "Painting.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace qv {

namespace {

// A floor for the height, used when the label and its padding need less.
constexpr double minimumButtonHeight = 28;
// The vertical gap between a chip's caption and its title.
constexpr double chipSpacing = 2;
// Between a button's symbol and its text.

double horizontalPadding(BrandButtonKind kind)
{
    return kind == BrandButtonKind::quiet ? 4 : 14;
}

} // namespace

BrandButton::BrandButton(BrandButtonKind kind, const QString& text, QWidget* parent)
    : QAbstractButton(parent), kind_(kind)
{
    setText(text);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BrandButton::setText(const QString& text)
{
    // Must be compared before the text changes. With the name and text both "Play", setting "Stop"
    // changes both; a name such as "Play the song" was chosen separately and is kept.
    const bool nameFollowsText = accessibleName() == QAbstractButton::text();
    QAbstractButton::setText(text);
    if (nameFollowsText)
        setAccessibleName(text);
}

void BrandButton::setSymbol(const std::string& name)
{
    symbol_ = name;
    // The symbol adds to the width, so the layout has to ask for the size again.
    updateGeometry();
    update();
}

void BrandButton::setLabelFont(const QFont& font)
{
    labelFont_ = font;
    updateGeometry();
    update();
}

void BrandButton::setLabelSpacing(double padding, double symbolSpacing)
{
    labelPadding_ = padding;
    symbolSpacing_ = symbolSpacing;
    updateGeometry();
    update();
}

QFont BrandButton::labelFont() const
{
    // Until a font is set, the button uses the standard control font.
    return labelFont_.value_or(BrandType::textFont(BrandType::control()));
}

double BrandButton::symbolSide() const
{
    // A font sized in points reports a pixel size of -1; the symbol then takes the control style's
    // size.
    return labelFont().pixelSize() > 0 ? labelFont().pixelSize() : BrandType::control().size;
}

double BrandButton::symbolWidth() const
{
    // Includes the gap after the symbol, so without a symbol the text starts exactly at the
    // padding.
    return symbol_.empty() ? 0 : symbolSide() + symbolSpacing_;
}

QSize BrandButton::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    const QSizeF label = metrics.size(0, text());
    const double padding = horizontalPadding(kind_) + labelPadding_;
    // Rounded up so the text is not cut by a fraction of a pixel. For a primary button with no
    // symbol or extra padding, a label 40.3 wide needs 40.3 + 2 * 14 = 68.3, which becomes 69.
    return {static_cast<int>(std::ceil(symbolWidth() + label.width() + 2 * padding)),
            static_cast<int>(std::ceil(std::max(minimumButtonHeight, label.height() + 2 * labelPadding_)))};
}

double BrandButton::drawnOpacity() const
{
    // Tested before the pressed state, so a disabled button looks the same whether or not it is
    // down.
    if (!isEnabled()) {
        return 0.4;
    }
    return isDown() ? 0.75 : 1;
}

void BrandButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(drawnOpacity());
    const QRectF frame(rect());
    // Only the primary kind is filled and only the secondary kind has a rim; the quiet kind shows
    // just its label.
    const QColor fill =
        kind_ == BrandButtonKind::primary ? BrandColor::accent().color(this) : QColor(Qt::transparent);
    const QColor rim =
        kind_ == BrandButtonKind::secondary ? BrandColor::text().color(this, 0.3) : QColor(Qt::transparent);
    paintRoundedFrame(p, frame, BrandMetrics::radiusControl, fill, rim, 1, CornerStyle::continuous);
    const QColor ink =
        kind_ == BrandButtonKind::primary ? BrandColor::ink().color(this) : BrandColor::text().color(this);
    const QFont font = labelFont();
    p.setFont(font);
    p.setPen(ink);
    // The symbol and the text are centred together as one label.
    const double content = symbolWidth() + QFontMetricsF(font).horizontalAdvance(text());
    const double padding = horizontalPadding(kind_) + labelPadding_;
    // With a width of 100 and a padding of 14, a label of 40 starts at 30. A label of 90 would
    // start at 5, so it is held at 14 and loses room on the right instead.
    const double left = std::max(padding, (frame.width() - content) / 2);
    if (!symbol_.empty()) {
        const double side = symbolSide();
        // The symbol is placed by its centre, hence half a side in from the left.
        Symbols::paint(p, symbol_, QPointF(left + side / 2, frame.center().y()), side, ink, QFont::Bold);
    }
    p.drawText(
        QRectF(left + symbolWidth(), 0, frame.width() - left - symbolWidth() - padding, frame.height()),
        Qt::AlignLeft | Qt::AlignVCenter, text());
}

BrandChip::BrandChip(const QString& caption, const QString& title, bool isChosen, double width, double height,
                     QWidget* parent)
    : QAbstractButton(parent), caption_(caption), isChosen_(isChosen)
{
    setText(title);
    // A screen reader hears the caption and the title as one name, with a pause between them.
    setAccessibleName(caption.isEmpty() ? title : caption + ", " + title);
    setFixedSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

void BrandChip::setChosen(bool isChosen)
{
    // Stored before the announcement and the repaint, so both work from the new state.
    isChosen_ = isChosen;
    announceSelectedChange(*this);
    update();
}

QSize BrandChip::sizeHint() const
{
    // The constructor fixes the size, so the current size is also the wanted one.
    return size();
}

void BrandChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    paintChoiceFrame(p, frame, isChosen_, this);
    const QRectF content = frame.adjusted(4, 0, -4, 0);
    const double titleHeight = BrandMusicText::size(text(), BrandType::sectionTitle()).height();
    // Includes the gap to the title, so a chip without a caption gets neither and its title is
    // centred alone.
    const double captionHeight =
        caption_.isEmpty() ? 0 : BrandMusicText::size(caption_, BrandType::caption()).height() + chipSpacing;
    // Centres both lines as one block. With a title of 20, a caption of 12 and a centre at 30, the
    // block is 34 high: the caption starts at 13 and the title at 13 + 14 = 27.
    double top = content.center().y() - (titleHeight + captionHeight) / 2;
    BrandMusicText::Options centred;
    centred.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    if (!caption_.isEmpty()) {
        p.setPen(isChosen_ ? BrandColor::accent().color(this) : BrandColor::textTertiary().color(this));
        BrandMusicText::draw(p, QRectF(content.left(), top, content.width(), captionHeight - chipSpacing),
                             caption_, BrandType::caption(), centred);
        top += captionHeight;
    }
    p.setPen(BrandColor::text().color(this));
    // A copy, so that the minimum scale applies to the title and leaves the caption's options
    // alone.
    BrandMusicText::Options title = centred;
    title.minimumScale = 0.7;
    BrandMusicText::draw(p, QRectF(content.left(), top, content.width(), titleHeight), text(),
                         BrandType::sectionTitle(), title);
}

} // namespace qv
