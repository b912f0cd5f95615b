#pragma once

#include "Pedals/PedalBody.h"
#include "Pedals/PedalSpec.h"
#include "Pedals/StompKnobDrag.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

// What decides a stompbox's picture: equal keys draw the same pixels. Float equality, so a NaN
// value never compares equal and such a stompbox is always redrawn.
struct StompboxKey {
    QString id;
    std::vector<float> values;
    bool isOn = false;
    bool isSelected = false;

    bool operator==(const StompboxKey&) const = default;
    // The pixmap cache's key, none when a value is NaN.
    std::optional<QString> cacheKey(double scale) const;
};

// One built-in pedal drawn as a stompbox: the body of its family, a gold ring when selected, a
// little darker when off. A click selects it, its footswitch toggles it, its knobs turn by a
// vertical drag (Shift or Ctrl for fine steps) and reset on a double-click. The picture is cached
// as a pixmap keyed by `StompboxKey`. [main thread]
class PedalStompbox : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    // Room around the body for the selection ring and the enclosure's shadow.
    static constexpr int margin = 14;

    explicit PedalStompbox(const PedalSpec& spec, QWidget* parent = nullptr);

    const PedalSpec& spec() const { return spec_; }
    StompboxKey key() const { return {spec_.design.id, values_, isOn_, isSelected_}; }
    const std::vector<float>& values() const { return values_; }
    bool isOn() const { return isOn_; }
    bool isSelected() const { return isSelected_; }

    void setValues(std::vector<float> values);
    // Reads every knob's current value from the engine.
    void reloadValues();
    void setOn(bool isOn);
    void setSelected(bool isSelected);
    void setOnToggle(std::function<void()> action) { onToggle_ = std::move(action); }
    void setOnSelect(std::function<void()> action) { onSelect_ = std::move(action); }

    // The body's rectangle in the widget and where its knobs and footswitch are.
    QRectF bodyRect() const;
    const StompLayout& layout() const;
    // Whether a press at a point would turn a knob or press the footswitch.
    bool isControlAt(QPointF position) const;
    // The picture at a scale, body and ring (what the cache holds).
    QImage render(double scale) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // "Compressor, Velour".
    static QString accessibilityLabel(const PedalDesign& design);
    // The name of the action that switches the pedal on or off.
    QString toggleActionName() const;
    // What a click does: selects the pedal.
    void activate();
    // What the footswitch does: switches the pedal on or off.
    void toggle();

    // One button, selected while the pedal is; pressing selects it, a named action switches it.
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override;
    bool accessibleSelected() const override { return isSelected_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { activate(); }
    QStringList accessibleNamedActions() const override { return {toggleActionName()}; }
    void accessibleNamedAction(int) override { toggle(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::optional<int> knobAt(QPointF position) const;
    void writeKnob(int index, float value);
    void updateAccessibility();

    PedalSpec spec_;
    std::vector<float> values_;
    bool isOn_ = false;
    bool isSelected_ = false;
    std::function<void()> onToggle_;
    std::function<void()> onSelect_;
    mutable std::optional<StompLayout> layout_;
    std::optional<int> draggedKnob_;
    double dragOriginY_ = 0;
    StompKnobDrag drag_;
};

} // namespace qv
