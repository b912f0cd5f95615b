#pragma once

#include "QuorvalenDesign/KnobControl.h"

#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

namespace qv {

class AnimatedValue;

// The rotary knob of the sound panel: a skinned dial, its value line and its caption in
// capitals. A vertical drag moves the position (0.004 per point, 0.001 with Shift or Ctrl);
// a `live` knob writes every step, any other writes once, at release, so that a setting that
// renders again renders once per gesture. A double-click resets. [main thread]
class SoundKnob : public KnobControl {
    Q_OBJECT
public:
    struct Setup {
        QString label;
        float reset = 0.5F;
        std::function<QString(float)> text;
        double size = 28;
        // Replaces writing `reset` when given.
        std::function<void()> onReset;
        // What the knob belongs to (the drum piece); put before the label when spoken.
        QString context;
        bool live = false;
        std::function<QString(float)> spokenValue;
        // The owner's half of the binding: called with each value the user writes, before
        // valueChanged reaches anyone else.
        std::function<void(float)> onChange;
    };

    SoundKnob(Setup setup, float value, QWidget* parent = nullptr);
    ~SoundKnob() override;

    float value() const { return value_; }
    void setValue(float value);
    // Becomes `fresh`, a knob built anew for the same place: its setup, binding and value,
    // while what the user has of this one (the hover, the accessibility element) stays.
    void takeOver(const SoundKnob& fresh);
    // The draft while one is dragged, else the value.
    float shownValue() const { return draft_.value_or(value_); }
    bool isDragging() const { return dragging_; }
    QString valueLine() const;
    QString caption() const;
    QRectF dialRect() const;
    QSize sizeHint() const override;

    QString accessibleValue() const override;
    void accessibleIncrement() override;
    void accessibleDecrement() override;
    QStringList accessibleNamedActions() const override;
    void accessibleNamedAction(int index) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void write(float value);
    void reset();

    Setup setup_;
    float value_;
    std::optional<double> lastY_;
    std::optional<float> draft_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressPosition_;
    std::unique_ptr<AnimatedValue> capScale_;
};

} // namespace qv
