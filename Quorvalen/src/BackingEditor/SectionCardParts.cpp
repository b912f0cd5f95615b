/*
 * Draws the outline, part buttons, chips and icon that an instrument card is put together from,
 * and registers the symbols they need. Each piece takes its state when it is built and paints from
 * it, with colours looked up against the widget at paint time. The buttons report clicks through
 * QAbstractButton, while the outline and the accent dot let the mouse through to what lies under
 * them. The outline has to follow its control by itself, because it is that control's sibling.
 */
#include "BackingEditor/SectionCardParts.h"

#include "ScoreWidgets/SymbolStrokes.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandGlyphs.h>
#include <QuorvalenDesign/BrandType.h>
#include <QuorvalenDesign/RoundedFrame.h>
#include <QuorvalenDesign/Symbols.h>

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

using SymbolStrokes::at;
using SymbolStrokes::lines;

constexpr double cardIconSize = 26;
constexpr double dotSize = 7;
// The dot sits in the icon's top-trailing corner, moved out by this much.
constexpr double dotShift = 2;

// Half the height as the radius makes the ends half circles. Painting and hit testing both use
// this shape.
QPainterPath chipCapsule(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

// The accent dot, a child of its own so that it lies over the circle.
class TunedDot : public QWidget {
public:
    explicit TunedDot(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(static_cast<int>(dotSize), static_cast<int>(dotSize));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::accent().color(this));
        painter.drawEllipse(QRectF(rect()));
    }
};

} // namespace

// The outline becomes a sibling of the control, in the same parent, so the two geometries share
// coordinates and the rim is not clipped by the control. The control must therefore be in its
// final parent before the outline is made; moving it to another parent later would leave the
// outline behind.
SectionOutline::SectionOutline(QWidget& over, bool shown) : QWidget(over.parentWidget()), shown_(shown)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A rim round the control: the control itself tells what it holds.
    markAsDecorative(*this);
    // Layouts often place the control only later, so the geometry taken here is just a start and
    // the filter keeps it up to date.
    over.installEventFilter(this);
    setGeometry(over.geometry());
    raise();
}

bool SectionOutline::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        setGeometry(static_cast<QWidget*>(watched)->geometry());
        // Keeps the rim above siblings that were added or raised since.
        raise();
    }
    // The event is only watched; returning true would keep it from the control.
    return false;
}

void SectionOutline::paintEvent(QPaintEvent*)
{
    // An outline that is not shown still exists and follows its control, but paints nothing.
    if (!shown_)
        return;
    QPainter painter(this);
    paintRoundedFrame(painter, QRectF(rect()), 6.75, Qt::transparent, BrandColor::accent().color(this), 1.5,
                      CornerStyle::continuous);
}

SectionPartButton::SectionPartButton(std::string symbol, const QString& text, bool chosen, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol))
{
    setCheckable(true);
    setChecked(chosen);
    setToolTip(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    // The base class gives no size of its own, so the button is fixed at the 26 by 22 of its hint.
    setFixedSize(sizeHint());
}

void SectionPartButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isChosen()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::accent().color(this, 0.3));
        painter.drawPath(continuousRoundedRect(QRectF(rect()), 5));
    }
    // Chosen and unchosen differ in ink as well as in the plate.
    const QColor ink = (isChosen() ? BrandColor::text() : BrandColor::textTertiary()).color(this);
    Symbols::paint(painter, symbol_, QRectF(rect()).center(), 11, ink, QFont::DemiBold);
}

SectionChip::SectionChip(const QString& text, bool chosen, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setChecked(chosen);
    setAccessibleName(text);
    setFont(BrandType::font(BrandType::caption()));
    setCursor(Qt::PointingHandCursor);
}

QSize SectionChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The extra 16 and 6 are the 8 px at each side and 3 px above and below that paintEvent takes
    // off again before it draws the text. Change them together, or the name gets clipped.
    return {metrics.horizontalAdvance(text()) + 16, metrics.height() + 6};
}

bool SectionChip::hitButton(const QPoint& position) const
{
    // The corners of the rectangle outside the capsule do not press the chip.
    return chipCapsule(QRectF(rect())).contains(position);
}

void SectionChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(chipCapsule(plate),
                     isChosen() ? BrandColor::accent().color(this, 0.18) : BrandColor::well().color(this));
    painter.strokePath(chipCapsule(plate),
                       QPen((isChosen() ? BrandColor::accent() : BrandColor::line()).color(this), 1));
    painter.setPen((isChosen() ? BrandColor::text() : BrandColor::textTertiary()).color(this));
    painter.drawText(rect().adjusted(8, 3, -8, -3), Qt::AlignCenter, text());
}

// The widget is 26 + 2 = 28 a side. The circle sits at (0, 2), and the 7 px dot starts at x = 28 -
// 7 = 21, y = 0, so it reaches 2 px past the circle to the right and above. The dot is created
// after the circle, which stacks it on top.
SectionCardIcon::SectionCardIcon(const std::string& image, bool lit, bool tuned, QWidget* parent)
    : QWidget(parent), tuned_(tuned)
{
    const int side = static_cast<int>(cardIconSize + dotShift);
    setFixedSize(side, side);
    auto* circle = new BrandIconCircle(image, cardIconSize, lit, this);
    circle->setGeometry(0, static_cast<int>(dotShift), static_cast<int>(cardIconSize),
                        static_cast<int>(cardIconSize));
    circle->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (tuned_)
        (new TunedDot(this))->move(side - static_cast<int>(dotSize), 0);
}

void addSectionSymbols()
{
    // One name stands for all the symbols below: once "equal" is known, none of them is added. A
    // symbol added here needs no test of its own.
    if (Symbols::has("equal"))
        return;
    Symbols::add("equal", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s, {{{0.2, 0.38}, {0.8, 0.38}}, {{0.2, 0.62}, {0.8, 0.62}}});
    });
    Symbols::add("speaker.wave.1.fill", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        SymbolStrokes::fill(
            p, b, c, {{0.08, 0.38}, {0.28, 0.38}, {0.52, 0.14}, {0.52, 0.86}, {0.28, 0.62}, {0.08, 0.62}});
        QPainterPath wave;
        wave.moveTo(at(b, {0.66, 0.34}));
        wave.quadTo(at(b, {0.78, 0.5}), at(b, {0.66, 0.66}));
        // The stroke s is a share of the box width, so the line grows with the symbol.
        p.strokePath(wave, QPen(c, s * b.width(), Qt::SolidLine, Qt::RoundCap));
    });
    // The front square is closed by repeating its first point. The second path is left open and
    // draws just the part of the back square that the front one does not cover.
    Symbols::add("plus.square.on.square", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s,
              {{{0.3, 0.08}, {0.92, 0.08}, {0.92, 0.7}, {0.3, 0.7}, {0.3, 0.08}},
               {{0.3, 0.3}, {0.08, 0.3}, {0.08, 0.92}, {0.7, 0.92}, {0.7, 0.7}},
               {{0.61, 0.24}, {0.61, 0.54}},
               {{0.46, 0.39}, {0.76, 0.39}}});
    });
    Symbols::add("trash", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s,
              {{{0.1, 0.22}, {0.9, 0.22}},
               {{0.38, 0.22}, {0.38, 0.08}, {0.62, 0.08}, {0.62, 0.22}},
               {{0.2, 0.22}, {0.26, 0.94}, {0.74, 0.94}, {0.8, 0.22}},
               {{0.42, 0.38}, {0.42, 0.8}},
               {{0.58, 0.38}, {0.58, 0.8}}});
    });
}

} // namespace qv
