/*
 * Paints the pedal's lever and stepped knob and handles their input. In both, a click or key leads
 * to a method that changes the state, asks for a repaint and tells accessibility clients before
 * the signal goes out. setRight and setIndex emit no signal, so an owner can follow an outside
 * value without an echo; toggle and choose add it. Both controls draw a face 76 points high with
 * two caption lines under it, and answer the mouse on the face only.
 */
#include "Tuner/TunerPedalControls.h"

#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"
#include "Tuner/TunerPalette.h"

#include <QConicalGradient>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

namespace {

constexpr int controlWidth = 96;
constexpr int faceSize = 76;

QFont captionFont()
{
    return BrandType::font(9, QFont::ExtraBold, 1.5);
}

// TunerSteppedKnob::sizeHint measures names in this font too, so drawing and measuring must keep
// sharing it.
QFont valueFont()
{
    return BrandType::monospaced(10, QFont::Black);
}

// The caption and the value under a control's face, from `top`.
void drawCaptions(QPainter& painter, int width, int top, const QString& label, const QString& value)
{
    painter.setFont(captionFont());
    painter.setPen(TunerPalette::white(0.85));
    painter.drawText(QRect(0, top, width, 14), Qt::AlignCenter, label);
    painter.setFont(valueFont());
    painter.setPen(TunerPalette::amber());
    // Read back after valueFont is set, so the cut is measured in the font that draws the text. A
    // value wider than the control ends in an ellipsis.
    const QFontMetrics metrics(painter.font());
    painter.drawText(QRect(0, top + 20, width, 14), Qt::AlignCenter,
                     metrics.elidedText(value, Qt::ElideRight, width));
}

} // namespace

TunerLeverSwitch::TunerLeverSwitch(QString label, QString left, QString right, bool isRight, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), left_(std::move(left)), right_(std::move(right)),
      isRight_(isRight)
{
    setAccessibleName(localized("a11y.tuner.display.label"));
    // The desktop's screen readers hear a description, not a value text: with no hint of its
    // own, the lever gives them its position there too.
    setAccessibleDescription(accessibleValue());
    setCursor(Qt::PointingHandCursor);
}

void TunerLeverSwitch::setRight(bool isRight)
{
    if (isRight == isRight_)
        return;
    isRight_ = isRight;
    update();
    setAccessibleDescription(accessibleValue());
    QAccessibleValueChangeEvent changed(this, accessibleValue());
    QAccessible::updateAccessibility(&changed);
}

void TunerLeverSwitch::toggle()
{
    // The state changes before the signal, so a slot that asks isRight() gets the new position.
    setRight(!isRight_);
    emit toggled(isRight_);
}

QSize TunerLeverSwitch::sizeHint() const
{
    // The height is the face, a gap of 6 and the captions, whose second line starts at 20 and is
    // 14 high: 76 + 6 + 34 = 116.
    return {controlWidth + 56, faceSize + 6 + 34};
}

QRectF TunerLeverSwitch::leverRect() const
{
    return {0, 0, double(width()), double(faceSize)};
}

void TunerLeverSwitch::mousePressEvent(QMouseEvent* event)
{
    if (leverRect().contains(event->position()))
        toggle();
}

void TunerLeverSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF slot(width() / 2.0 - 22, faceSize / 2.0 - 10, 44, 20);
    painter.setFont(BrandType::font(8, QFont::Bold));
    painter.setPen(isRight_ ? TunerPalette::white(0.6) : TunerPalette::amber());
    painter.drawText(QRectF(0, slot.top(), slot.left() - 8, slot.height()), Qt::AlignRight | Qt::AlignVCenter,
                     left_.toUpper());
    painter.setPen(isRight_ ? TunerPalette::amber() : TunerPalette::white(0.6));
    painter.drawText(QRectF(slot.right() + 8, slot.top(), width() - slot.right() - 8, slot.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, right_.toUpper());

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.7f));
    painter.drawRoundedRect(slot, 10, 10);
    // The handle keeps 2 points clear of the slot's end: at a width of 152 the slot runs from 54
    // to 98, and the handle from 56 to 80 on the left or from 72 to 96 on the right.
    const QRectF handle(isRight_ ? slot.right() - 26 : slot.left() + 2, slot.top() + 2, 24, 16);
    QLinearGradient metal(handle.topLeft(), handle.bottomLeft());
    metal.setColorAt(0, TunerPalette::white(0.95));
    metal.setColorAt(1, TunerPalette::white(0.55));
    painter.setBrush(metal);
    painter.drawRoundedRect(handle, 8, 8);
    drawCaptions(painter, width(), faceSize + 6, label_, (isRight_ ? right_ : left_).toUpper());
}

TunerSteppedKnob::TunerSteppedKnob(QString label, QStringList positions, int index, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), positions_(std::move(positions)), index_(index)
{
    setAccessibleName(localized("scales.tuning.label"));
    setAccessibleDescription(localized("a11y.tuning.hint"));
    // Tab gives the knob the focus its arrow keys need; a click turns it without taking the focus.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void TunerSteppedKnob::setIndex(int index)
{
    if (index == index_)
        return;
    index_ = index;
    update();
    QAccessibleValueChangeEvent changed(this, accessibleValue());
    QAccessible::updateAccessibility(&changed);
}

double TunerSteppedKnob::tickAngle(int position) const
{
    // Five positions stand 240 / 4 = 60 degrees apart, at -120, -60, 0, 60 and 120. The minimum of
    // 1 avoids a division by zero with a single position, which then stands at -120.
    return position * 240.0 / std::max<qsizetype>(1, positions_.size() - 1) - 120;
}

void TunerSteppedKnob::advance()
{
    // An empty list would make the modulo divide by zero. With 5 positions, index 4 goes to 5 % 5
    // = 0.
    if (!positions_.isEmpty())
        choose(static_cast<int>((index_ + 1) % positions_.size()));
}

void TunerSteppedKnob::adjust(bool increment)
{
    if (positions_.isEmpty())
        return;
    // At either end the clamped index equals the present one, so choose returns without a signal.
    choose(increment ? std::min<int>(index_ + 1, static_cast<int>(positions_.size()) - 1)
                     : std::max(index_ - 1, 0));
}

void TunerSteppedKnob::choose(int index)
{
    if (index == index_)
        return;
    setIndex(index);
    emit indexChosen(index);
}

QSize TunerSteppedKnob::sizeHint() const
{
    // As wide as its longest position's name, which names the strings in the language's
    // naming ("5 cordes (Si Mi La Re Sol)"), so that no name is cut.
    const QFontMetrics metrics(valueFont());
    int width = controlWidth;
    for (const QString& position : positions_)
        width = std::max(width, metrics.horizontalAdvance(position) + 4);
    return {width, faceSize + 6 + 34};
}

void TunerSteppedKnob::mousePressEvent(QMouseEvent* event)
{
    const QRectF face((width() - faceSize) / 2.0, 0, faceSize, faceSize);
    if (face.contains(event->position()))
        advance();
}

void TunerSteppedKnob::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Right)
        adjust(true);
    else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Left)
        adjust(false);
    else
        QWidget::keyPressEvent(event);
}

void TunerSteppedKnob::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, faceSize / 2.0);
    painter.setPen(Qt::NoPen);
    for (int n = 0; n < positions_.size(); ++n) {
        // Each tick turns from the unrotated state; without save and restore the angles would add
        // up.
        painter.save();
        painter.translate(centre);
        painter.rotate(tickAngle(n));
        painter.setBrush(n == index_ ? TunerPalette::amber() : TunerPalette::white(0.45));
        painter.drawRoundedRect(QRectF(-1, -33 - 2.5, 2, 5), 1, 1);
        painter.restore();
    }
    QPainterPath cap;
    cap.addEllipse(centre, 24, 24);
    paintBlurred(painter, cap, QColor::fromRgbF(0, 0, 0, 0.6f), 3, {0, 2});
    // From the right-hand side round clockwise; Qt's conical gradient turns the other way.
    QConicalGradient metal(centre, 0);
    // The first and last levels are equal, so no seam shows on the right where the sweep closes.
    // The step i = 1 lands at 0.75, which is the bottom.
    const double levels[] = {0.92, 0.55, 0.85, 0.5, 0.92};
    for (int i = 0; i < 5; ++i)
        metal.setColorAt(1.0 - i / 4.0, TunerPalette::white(levels[i]));
    painter.setBrush(metal);
    painter.drawEllipse(centre, 24, 24);
    painter.translate(centre);
    painter.rotate(tickAngle(index_));
    painter.setBrush(TunerPalette::white(0.15));
    painter.drawRoundedRect(QRectF(-1.5, -14 - 8, 3, 16), 1.5, 1.5);
    // The captions are placed in widget coordinates, so the pointer's shift and turn must go
    // first.
    painter.resetTransform();
    // An index outside the list prints an empty name instead of reading past its end.
    const QString value = index_ >= 0 && index_ < positions_.size() ? positions_[index_] : QString();
    drawCaptions(painter, width(), faceSize + 6, label_, value);
}

} // namespace qv
