#pragma once

#include "QuorvalenDesign/AmpSkin.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/KnobControl.h"
#include "QuorvalenDesign/KnobDrag.h"

#include <memory>

namespace qv {

class AnimatedValue;

// What the amplifier knob and the backing level knob share: a normalised value
// edited by a vertical drag in a square hit area (fine mode with Shift or Ctrl),
// hover and press feedback, a double-click reset, the "FINE" badge, a face drawn
// in an amplifier skin, and one adjustable accessibility element.
//
// The value is the owner's: setValue shows it, and every change the user makes is
// reported through valueChanged (the two-way binding).
//
// [main thread]
class RotaryKnob : public KnobControl {
    Q_OBJECT

public:
    float value() const { return value_; }
    void setValue(float value);
    double size() const { return size_; }
    bool isDragging() const { return drag_.isDragging(); }
    bool isFineMode() const { return drag_.isFineMode(); }
    bool isHovering() const { return isHovering_; }
    // The square that takes clicks, drags and hovering.
    QRectF knobArea() const;

    void accessibleIncrement() override;
    void accessibleDecrement() override;

protected:
    // `minimumDistance`: points the pointer must travel before a press becomes a
    // drag (0: the press itself is the first change).
    RotaryKnob(double size, double minimumDistance, QWidget* parent);
    ~RotaryKnob() override;

    // Writes a value as the user's change.
    void writeValue(float value);
    // Writes the reset value with the knob swinging back.
    void writeAnimated(float value);
    // The value as drawn (it lags behind a reset while the knob swings back).
    float shownValue() const;
    virtual void reset() = 0;
    virtual void dragFinished() {}
    virtual void accessibilityAdjusted() {}
    // Called when the value, the hovering or the drag changes.
    virtual void interactionChanged() {}

    // The skinned face centred in the knob area: scale, then the cap scaled while
    // hovered or dragged.
    void paintSkinnedFace(QPainter& painter, const AmpSkin& skin) const;
    // Whether the face is drawn in an amplifier skin: a skinned cap grows to 1.04 while
    // dragged and 1.02 while hovered, on the medium spring, whatever the own look's targets.
    virtual bool drawsSkinnedFace() const = 0;
    // Cap scale now (animated towards dragging / hovering / rest).
    double capScale() const;
    // The own look's cap: its scale while dragged and while hovered, and the motion of a
    // press and a release.
    void setCapScaleTargets(double dragging, double hovering, const Motion& dragMotion);
    // The font of the knob's name: 9 pt bold, tracked 1 pt.
    static QFont labelFont();
    // The reading's colour: `rest`, fading to `dragging` while the knob is dragged.
    QColor readingColor(const QColor& rest, const QColor& dragging) const;
    // The opacity of the "FINE" badge: 0.85 during a fine-mode drag, else 0.
    double fineBadgeTarget() const { return isDragging() && isFineMode() ? 0.85 : 0; }
    // Draws the name centred under the knob with its top at `top`, and after its
    // end the "FINE" badge at `badgeOpacity`.
    void paintLabelRow(QPainter& painter, const QString& label, double top, const QColor& color,
                       const QColor& badgeColor, double badgeOpacity) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);
    void updateCapScale();

    double size_;
    double minimumDistance_;
    float value_ = 0;
    KnobDrag drag_;
    bool isHovering_ = false;
    bool pressed_ = false;
    QPointF pressPosition_;
    double dragScale_ = 1.04;
    double hoverScale_ = 1.02;
    Motion dragMotion_;
    // Whether the cap's last scale was the dragged one.
    bool scaledForDrag_ = false;
    std::unique_ptr<AnimatedValue> shown_;
    std::unique_ptr<AnimatedValue> capScale_;
    // 0 at rest, 1 while dragged: the reading's colour follows it.
    std::unique_ptr<AnimatedValue> dragTint_;
};

} // namespace qv
