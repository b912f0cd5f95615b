/*
 * Paints the demo strip's three passive parts: the speaker badge, the loading row and the bubble
 * that asks for power. Each measures its localized text with the same font it paints with, so the
 * size it reports and the text it draws agree. The badge and the row redraw from plain state,
 * while the bubble follows an animated opacity and takes itself off the screen once a fade out has
 * ended.
 */
#include "Audio/DemoBadges.h"

#include "Audio/DemoFrame.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/BusySpinner.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

constexpr const char* speakerSymbol = "speaker.wave.2.fill";

// Draws in fractions of the box, so the symbol scales with it: in a box 12 wide the cone's edge at
// 0.5 falls 6 from the left. The stroke is a fraction of the width too.
void paintSpeaker(QPainter& painter, const QRectF& box, const QColor& color, double stroke)
{
    const auto at = [&](double x, double y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath body;
    body.moveTo(at(0.05, 0.35));
    body.lineTo(at(0.25, 0.35));
    body.lineTo(at(0.5, 0.12));
    body.lineTo(at(0.5, 0.88));
    body.lineTo(at(0.25, 0.65));
    body.lineTo(at(0.05, 0.65));
    body.closeSubpath();
    painter.fillPath(body, color);
    painter.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Both sound waves are centred on the box, so the outer one reaches 0.5 + 0.34 = 0.84 of its
    // width.
    for (double radius : {0.18, 0.34}) {
        const QRectF arc(at(0.5 - radius, 0.5 - radius), at(0.5 + radius, 0.5 + radius));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at -45 and spanning 90 leaves just the right-hand quarter of the circle, even
        // above and below the middle.
        painter.drawArc(arc, -45 * 16, 90 * 16);
    }
}

QFont badgeFont()
{
    auto font = BrandType::font(9, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return font;
}

constexpr double symbolSize = 12;
constexpr double symbolToTextGap = 2;
constexpr double spinnerSize = 12;
constexpr double spinnerGap = 6;

QSizeF badgeSize()
{
    const QFontMetricsF metrics(badgeFont());
    // The wider of symbol and word sets the width, and the 2 extra points leave the word some
    // slack.
    return {std::max(symbolSize, metrics.horizontalAdvance(localized("demo.badge")) + 2),
            symbolSize + symbolToTextGap + metrics.height()};
}

QFont hintFont()
{
    return BrandType::font(BrandType::caption().size, BrandWeight::semibold);
}

} // namespace

// The size is measured once, here, with the text and font in force at construction.
DemoBadge::DemoBadge(QWidget* parent) : BrandGlyph(badgeSize(), parent)
{
    // The symbol table is shared, so a second badge finds the speaker already there and does not
    // add it again.
    if (!Symbols::has(speakerSymbol))
        Symbols::add(speakerSymbol, paintSpeaker);
}

void DemoBadge::setPowered(bool powered)
{
    powered_ = powered;
    // Faded, the badge stands for the demos that cannot play: inactive, like them.
    setEnabled(powered);
    update();
}

void DemoBadge::paintGlyph(QPainter& painter, const QRectF& box)
{
    const QColor color = BrandColor::textTertiary().color(this, powered_ ? 1.0 : 0.5);
    // Symbols are placed by their centre, hence half the symbol size below the top edge. The word
    // then starts at 12 + 2 = 14, the same offsets that badgeSize adds up.
    Symbols::paint(painter, speakerSymbol, QPointF(box.center().x(), box.top() + symbolSize / 2), symbolSize,
                   color, QFont::DemiBold);
    painter.setFont(badgeFont());
    painter.setPen(color);
    painter.drawText(box.adjusted(0, symbolSize + symbolToTextGap, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     localized("demo.badge"));
}

DemoLoadingRow::DemoLoadingRow(QWidget* parent) : QWidget(parent), spinner_(new BusySpinner(spinnerSize))
{
    setAccessibleName(localized("demo.loading"));
    spinner_->setTint(BrandColor::accent());
    // The spinner sits at the left edge; the text is painted beside it.
    auto* row = new QHBoxLayout(this);
    // With no margins the spinner starts at x = 0, which is what paintEvent assumes when it begins
    // the text at 12 + 6 = 18.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(spinner_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
}

QSize DemoLoadingRow::sizeHint() const
{
    // The layout knows just the spinner, so the width of the painted text has to be added here.
    // The font must stay the one used in paintEvent, or the text may be cut off.
    const QFontMetricsF metrics(BrandType::font(10, BrandWeight::medium));
    return QSizeF(spinnerSize + spinnerGap + metrics.horizontalAdvance(localized("demo.loading")) + 2,
                  std::max(spinnerSize, metrics.height()))
        .toSize();
}

void DemoLoadingRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(BrandType::font(10, BrandWeight::medium));
    painter.setPen(BrandColor::textSecondary().color(this));
    const double textLeft = spinnerSize + spinnerGap;
    painter.drawText(QRectF(textLeft, 0, width() - textLeft, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     localized("demo.loading"));
}

DemoPowerHint::DemoPowerHint(QWidget* parent) : QWidget(parent), opacity_(this, 0)
{
    // Clicks over the bubble go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    markAsDecorative(*this);
    hide();
    opacity_.onSettled([this] {
        // The callback serves both directions, so it hides the bubble only if it is still meant to
        // be gone. A bubble that was presented again stays visible.
        if (!presented_)
            hide();
    });
}

void DemoPowerHint::present(bool shown)
{
    presented_ = shown;
    if (shown) {
        // The widget must be visible before the fade in starts, or there would be nothing to see.
        // Fading out leaves it visible until the animation settles.
        show();
        raise();
    }
    opacity_.animateTo(shown ? 1 : 0, Motion{Motion::Kind::easeOut, 0.2});
}

QSize DemoPowerHint::sizeHint() const
{
    const QFontMetricsF metrics(hintFont());
    // The 24 is 12 points of padding on either side of the centred text, and the 12 in the height
    // is 6 above and below.
    return QSizeF(metrics.horizontalAdvance(localized("demo.needs.power")) + 24 + 2, metrics.height() + 12)
        .toSize();
}

void DemoPowerHint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_.value());
    paintDemoFrame(painter, rect(), BrandColor::surface().color(this), BrandColor::text().color(this, 0.3));
    painter.setFont(hintFont());
    painter.setPen(BrandColor::text().color(this));
    painter.drawText(rect(), Qt::AlignCenter, localized("demo.needs.power"));
}

} // namespace qv
