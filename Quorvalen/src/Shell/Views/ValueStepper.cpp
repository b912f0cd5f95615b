/*
 * Keeps a whole number inside a fixed range and draws it as a two-arrow control. Clicks, arrow
 * keys and assistive technology all meet in one stepping method, which clamps, repaints, tells
 * accessibility and then emits the signal. Setting the value directly clamps and repaints but
 * reports nothing, so a caller can load a value without hearing it back.
 */
#include "Shell/Views/ValueStepper.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace qv {

namespace {

constexpr int bezelWidth = 14;
constexpr int bezelHeight = 22;

} // namespace

// The upper bound is raised to the lower if needed, because clamp requires ordered bounds: 5 and 3
// give the range 5 to 5. The members are initialised in their declared order, so both bounds are
// ready when the value is clamped.
ValueStepper::ValueStepper(int minimum, int maximum, int value, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(std::max(minimum, maximum)),
      value_(std::clamp(value, minimum_, maximum_))
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void ValueStepper::setValue(int value)
{
    value_ = std::clamp(value, minimum_, maximum_);
    update();
}

void ValueStepper::setSpokenValue(std::function<QString(int)> spoken)
{
    spoken_ = std::move(spoken);
}

void ValueStepper::stepBy(int steps)
{
    const int next = std::clamp(value_ + steps, minimum_, maximum_);
    // In a range up to 10, a step of 3 from 9 lands on 10 and is reported; the next one changes
    // nothing and stays silent. The enabled test here also covers calls that do not come from
    // input events.
    if (!isEnabled() || next == value_)
        return;
    // The value is stored before anyone is told, so listeners that read it back get the new one.
    value_ = next;
    update();
    QAccessibleValueChangeEvent changed(this, accessibleValue());
    QAccessible::updateAccessibility(&changed);
    emit valueChanged(value_);
}

QString ValueStepper::accessibleValue() const
{
    return spoken_ ? spoken_(value_) : QString::number(value_);
}

QSize ValueStepper::sizeHint() const
{
    return {bezelWidth, bezelHeight};
}

void ValueStepper::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.4);
    // The bezel keeps its size in the middle of whatever frame the layout gives it.
    const QRectF bezel(QPointF((width() - bezelWidth) / 2.0, (height() - bezelHeight) / 2.0),
                       QSizeF(bezelWidth, bezelHeight));
    paintRoundedFrame(painter, bezel, 4, BrandColor::text().color(this, 0.08),
                      BrandColor::text().color(this, 0.2), 1);
    painter.setPen(QPen(BrandColor::text().color(this, 0.15), 1));
    painter.drawLine(QPointF(bezel.left() + 3, bezel.center().y()),
                     QPointF(bezel.right() - 3, bezel.center().y()));
    // An arrow is dimmed when the value is already at its end of the range.
    const QColor up = BrandColor::textSecondary().color(this, value_ < maximum_ ? 1 : 0.35);
    const QColor down = BrandColor::textSecondary().color(this, value_ > minimum_ ? 1 : 0.35);
    // The arrows sit at the middle of each half: 5.5 and 16.5 down a bezel 22 high.
    Symbols::paint(painter, "chevron.up", QPointF(bezel.center().x(), bezel.top() + bezelHeight / 4.0), 7, up,
                   QFont::Bold);
    Symbols::paint(painter, "chevron.down", QPointF(bezel.center().x(), bezel.bottom() - bezelHeight / 4.0),
                   7, down, QFont::Bold);
}

void ValueStepper::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The whole widget is the target, not just the bezel; the exact middle counts as down.
    stepBy(event->position().y() < height() / 2.0 ? 1 : -1);
}

void ValueStepper::keyPressEvent(QKeyEvent* event)
{
    // Other keys go to the base class, so that they can reach the parent.
    if (event->key() == Qt::Key_Up)
        stepBy(1);
    else if (event->key() == Qt::Key_Down)
        stepBy(-1);
    else
        QWidget::keyPressEvent(event);
}

} // namespace qv
