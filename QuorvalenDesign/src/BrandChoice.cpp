/*
 * Provides clickable controls that show an on or chosen state, plus a round icon button. One
 * control wraps any widget in a frame, another paints a symbol and a title, and the size and
 * painting of that face are free functions sharing the same measurements. State setters store the
 * value, announce it to assistive tools and repaint; they emit no signal of their own. Each
 * control also narrows its clickable area to the shape it draws, so clicks in the cut-off corners
 * do not count.
 */
#include "QuorvalenDesign/BrandChoice.h"

#include "Painting.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

namespace {

// toggleFaceSize and paintToggleFace both build on these four values, so the measured width and
// the drawn positions agree.
constexpr double faceHeight = 28;
constexpr double facePadding = 10;
constexpr double faceGap = 6;
constexpr double faceSymbolSize = 11;

bool insideRounded(const QRectF& rect, QPointF point)
{
    // Uses the control radius, so a point in the square corner outside the curve is rejected.
    return continuousRoundedRect(rect, BrandMetrics::radiusControl).contains(point);
}

} // namespace

BrandChoice::BrandChoice(QWidget* content, bool isChosen, QWidget* parent)
    : QAbstractButton(parent), isChosen_(isChosen)
{
    // The content keeps the keyboard focus; the frame only takes the pointer.
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the content to this layout makes the frame its parent, so it is deleted along with
    // the frame. Zero margins let it cover the whole frame.
    layout->addWidget(content);
}

void BrandChoice::setChosen(bool isChosen)
{
    isChosen_ = isChosen;
    announceSelectedChange(*this);
    update();
}

void BrandChoice::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintChoiceFrame(p, QRectF(rect()), isChosen_, this);
}

void BrandChoice::setSpokenValue(const QString& value)
{
    // An unchanged value is not announced again, so a screen reader does not repeat it.
    if (value == spokenValue_)
        return;
    spokenValue_ = value;
    QAccessibleValueChangeEvent changed(this, spokenValue_);
    QAccessible::updateAccessibility(&changed);
}

// QAbstractButton asks this for pointer presses, so a miss here leaves the button unpressed.
bool BrandChoice::hitButton(const QPoint& pos) const
{
    return insideRounded(QRectF(rect()), pos);
}

QSize toggleFaceSize(const QString& title)
{
    const QFontMetricsF metrics(BrandType::textFont(BrandType::control()));
    // A title 50 wide gives 2 * 10 + 11 + 6 + 50 = 87.
    const double width = facePadding * 2 + faceSymbolSize + faceGap + metrics.horizontalAdvance(title);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(faceHeight)};
}

void paintToggleFace(QPainter& painter, const QRectF& rect, const std::string& systemImage,
                     const QString& title, bool isOn, const BrandColor* tint, const QWidget* widget)
{
    // The on state wins over the tint; the tint colours the symbol and title only while off, and
    // without one they use the secondary text colour.
    const QColor foreground = isOn              ? BrandColor::text().color(widget)
                              : tint != nullptr ? tint->color(widget)
                                                : BrandColor::textSecondary().color(widget);
    if (isOn) {
        paintChoiceFrame(painter, rect, true, widget);
    } else {
        // The rim is fainter than the label: half the tint's strength, or 0.3 of the text colour.
        const QColor rim = tint != nullptr ? tint->color(widget, 0.5) : BrandColor::text().color(widget, 0.3);
        paintRoundedFrame(painter, rect, BrandMetrics::radiusControl, Qt::transparent, rim, 1,
                          CornerStyle::continuous);
    }
    const double left = rect.left() + facePadding;
    // The symbol is placed by its centre, 10 + 5.5 = 15.5 points from the left edge.
    Symbols::paint(painter, systemImage, QPointF(left + faceSymbolSize / 2, rect.center().y()),
                   faceSymbolSize, foreground);
    // Font and pen are put back afterwards, so the caller's painter keeps its own.
    painter.save();
    painter.setFont(BrandType::textFont(BrandType::control()));
    painter.setPen(foreground);
    // The title starts 10 + 11 + 6 = 27 points from the left edge, the same distance that
    // toggleFaceSize counts.
    const QRectF textRect(left + faceSymbolSize + faceGap, rect.top(), rect.width(), rect.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    painter.restore();
}

BrandToggle::BrandToggle(std::string systemImage, std::optional<std::string> onSystemImage,
                         const QString& title, bool isOn, QWidget* parent)
    : QAbstractButton(parent), systemImage_(std::move(systemImage)), onSystemImage_(std::move(onSystemImage)),
      isOn_(isOn)
{
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BrandToggle::setOn(bool isOn)
{
    isOn_ = isOn;
    announceSelectedChange(*this);
    update();
}

void BrandToggle::setSpokenValue(const QString& value)
{
    if (value == spokenValue_)
        return;
    spokenValue_ = value;
    QAccessibleValueChangeEvent changed(this, spokenValue_);
    QAccessible::updateAccessibility(&changed);
}

const std::string& BrandToggle::shownSystemImage() const
{
    // The second symbol is optional; without it the same one is shown in both states.
    return isOn_ && onSystemImage_ ? *onSystemImage_ : systemImage_;
}

QSize BrandToggle::sizeHint() const
{
    // Depends on the title alone, so switching on or off does not shift the layout around it.
    return toggleFaceSize(text());
}

bool BrandToggle::hitButton(const QPoint& pos) const
{
    return insideRounded(QRectF(rect()), pos);
}

void BrandToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Set before the face is painted, so the frame, symbol and title of a disabled toggle fade
    // together.
    p.setOpacity(isEnabled() ? 1 : 0.4);
    paintToggleFace(p, QRectF(rect()), shownSystemImage(), text(), isOn_, nullptr, this);
}

BrandIconButton::BrandIconButton(std::string systemImage, const QString& label, QWidget* parent)
    : QAbstractButton(parent), systemImage_(std::move(systemImage))
{
    // The label is not painted, so the tool tip and the accessible name are where the user meets
    // it.
    setToolTip(label);
    setAccessibleName(label);
    setFixedSize(28, 28);
}

QSize BrandIconButton::sizeHint() const
{
    return {28, 28};
}

bool BrandIconButton::hitButton(const QPoint& pos) const
{
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    // The radius is half of the fixed side of 28. A click at 0, 0 lies 19.8 from the centre and is
    // rejected.
    return std::hypot(d.x(), d.y()) <= 14;
}

void BrandIconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1 : 0.4);
    const QColor text = BrandColor::text().color(this);
    Symbols::paint(p, systemImage_, QRectF(rect()).center(), 11, text, QFont::DemiBold);
    p.setPen(QPen(BrandColor::text().color(this, 0.3), 1));
    p.setBrush(Qt::NoBrush);
    // Moved in by half the pen's width, so the whole line stays inside the widget.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace qv
