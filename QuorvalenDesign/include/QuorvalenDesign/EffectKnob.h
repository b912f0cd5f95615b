#pragma once

#include "QuorvalenDesign/KnobControl.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

class AnimatedValue;

// A closed range of a parameter, lower to upper.
struct ValueRange {
    float lower = 0;
    float upper = 1;
};

// What an effect knob shows and does, apart from drawing. [main thread]
struct EffectKnobModel {
    QString label;
    ValueRange range;
    float defaultValue = 0;
    // "dB", "ms", "Hz", "s", "ct", ":1", or any other text.
    QString unit;
    std::optional<float> step;

    // Pointer angle in degrees for a value: -135 at the lower bound, +135 at the
    // upper; values outside the range sit at the nearer end.
    double angle(float value) const;
    // The displayed value; `precise` (a fine-mode drag of a continuous knob) shows
    // one more decimal.
    QString valueText(float value, bool precise) const;
    // The value snapped to the step grid (halves away from zero); unchanged without
    // a positive step.
    float quantised(float value) const;
    // The localisation key of the spoken name: "a11y.knob.name.low_cut".
    QString accessibilityNameKey() const;
    // The spoken name: the key's text, or the label capitalised when it has none.
    QString accessibilityName() const;
    QString accessibilityValue(float value) const;
    // The value after one accessibility step up or down.
    float adjusted(float value, bool increment) const;
};

// The vertical drag of an effect knob: an unquantised value accumulates so that
// slow movements of a stepped knob reach the next step. [main thread]
class EffectKnobDrag {
public:
    // A change of the drag at `y`; returns the value to write, or nothing when the
    // quantised value equals the bound one.
    std::optional<float> changed(const EffectKnobModel& model, float bound, double y, bool fine);
    void ended();
    bool isDragging() const { return isDragging_; }
    bool isFineMode() const { return isFineMode_; }

private:
    bool isDragging_ = false;
    bool isFineMode_ = false;
    double lastDragLocation_ = 0;
    float dragValue_ = 0;
};

// The knob of the pedal editor and the tuner: a dark knob body with a pointer, a
// track arc and a coloured value arc, the name under it and the value under the
// name. Drawn dark whatever the scheme; greyed while its effect is off.
//
// [main thread]
class EffectKnob : public KnobControl {
    Q_OBJECT

public:
    EffectKnob(EffectKnobModel model, float value, QColor color, bool isActive, double size, bool onLight,
               QWidget* parent = nullptr);
    ~EffectKnob() override;

    float value() const { return value_; }
    void setValue(float value);
    void setActive(bool isActive);
    // Draws the name and value in the light scheme's text colours, for a knob on a
    // light panel.
    void setOnLight(bool onLight);
    const EffectKnobModel& model() const { return model_; }
    QString valueText() const;
    bool isDragging() const { return drag_.isDragging(); }
    bool isFineMode() const { return drag_.isFineMode(); }
    QRectF knobArea() const;
    QSize sizeHint() const override;

    QString accessibleValue() const override { return model_.accessibilityValue(value_); }
    void accessibleIncrement() override;
    void accessibleDecrement() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void dragTo(double y, Qt::KeyboardModifiers modifiers);
    void resetToDefault();
    void write(float value);
    void paintKnob(QPainter& painter) const;
    QColor valueColor() const;

    EffectKnobModel model_;
    float value_;
    QColor color_;
    bool isActive_;
    double size_;
    bool onLight_;
    EffectKnobDrag drag_;
    std::unique_ptr<AnimatedValue> shown_;
    std::unique_ptr<AnimatedValue> bodyScale_;
};

} // namespace qv
