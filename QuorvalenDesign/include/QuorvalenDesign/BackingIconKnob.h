#pragma once

#include "QuorvalenDesign/AmpSkin.h"
#include "QuorvalenDesign/KnobControl.h"
#include "QuorvalenDesign/NameBubble.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qv {

class AnimatedValue;

// The small knob of the backing sound controls: a skinned cap over its scale with
// an icon under it. A vertical drag edits the value (0.004 per point, a quarter
// of that with Shift or Ctrl), a double click resets, a single click pins a name
// bubble open. With `commitsOnRelease` a drag edits a draft and writes the value
// once, at release.
//
// [main thread]
class BackingIconKnob : public KnobControl {
    Q_OBJECT
public:
    struct Setup {
        std::string icon;
        QString name;
        float reset = 0;
        std::function<QString(float)> text;
        bool commitsOnRelease = false;
        // When given, a reset calls it instead of writing `reset`.
        std::function<void()> onReset;
        std::function<QString(float)> spokenValue;
        double size = 32;
        // The owner's half of the binding: called with each value the user writes, before
        // valueChanged reaches anyone else.
        std::function<void(float)> onChange;
    };

    BackingIconKnob(Setup setup, float value, QWidget* parent = nullptr);
    ~BackingIconKnob() override;

    float value() const { return value_; }
    void setValue(float value);
    const Setup& setup() const { return setup_; }
    // Becomes `fresh`, a knob built anew for the same place: its setup, binding and value,
    // while what the user has of this one (a pinned bubble, the hover, the accessibility
    // element) stays.
    void takeOver(const BackingIconKnob& fresh);
    // The value the scale, the cap and the bubble follow: the draft while one is
    // dragged, else the value.
    float shownValue() const { return draft_.value_or(value_); }
    bool isDragging() const { return dragging_; }
    bool isBubblePinned() const { return bubble_; }
    NameBubble& nameBubble() const { return *nameBubble_; }
    QRectF faceRect() const;
    QSize sizeHint() const override;

    QString accessibleValue() const override;
    void accessibleIncrement() override;
    void accessibleDecrement() override;
    QStringList accessibleNamedActions() const override;
    void accessibleNamedAction(int index) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void write(float value);
    void performReset();
    void updateBubble();

    Setup setup_;
    float value_;
    std::optional<double> lastY_;
    bool dragging_ = false;
    bool pressed_ = false;
    QPointF pressPosition_;
    std::optional<float> draft_;
    bool bubble_ = false;
    QTimer singleClick_;
    QPointer<NameBubble> nameBubble_;
    std::unique_ptr<AnimatedValue> capScale_;
};

} // namespace qv
