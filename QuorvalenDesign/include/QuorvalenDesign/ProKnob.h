#pragma once

#include "QuorvalenDesign/RotaryKnob.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

class AnimatedValue;

// The amplifier head's knob: the knob, its name under it and its reading under
// the name. Drawn in the amplifier skin of its subtree (AmpSkinEnvironment), or in
// a look of its own (halo, arc ring, machined cap) when there is none. A double
// click returns to the default value.
//
// [main thread]
class ProKnob : public RotaryKnob {
    Q_OBJECT

public:
    // The span of a "dB" knob: the amplifier's tone stack cuts and boosts 15 dB, and
    // the reading shows what is applied.
    static constexpr float decibelSpan = 30.0f;

    // `unit`: "dB" reads (v - 0.5) x decibelSpan signed, "%" reads v x 100, anything
    // else v x 10 with one decimal.
    ProKnob(const QString& label, float value, float defaultValue, std::optional<QString> unit, QColor color,
            double size, QWidget* parent = nullptr);
    ~ProKnob() override;

    // The reading under the knob (the unit itself is never printed).
    static QString reading(float value, const std::optional<QString>& unit);
    // The spoken value: the dB format for "dB", else the percent format.
    static QString spokenValue(float value, const std::optional<QString>& unit);

    QSize sizeHint() const override;
    // The name as printed under the knob: in the capitals of the hardware panel, while a
    // screen reader gets it as written.
    QString printedLabel() const { return label_.toUpper(); }
    // The halo's opacity now: 0.8 while dragged, 0.3 while hovered, else value x 0.2.
    double glowOpacity() const;
    // Where the own look's value arc ends and its pointer points now, in degrees:
    // it follows every change of the value linearly over 0.1 s and swings back
    // on a reset, while the value and its reading change at once.
    double pointerAngle() const;
    // The "FINE" badge's opacity now (it fades in and out with a fine-mode drag).
    double fineBadgeOpacity() const;
    QString accessibleValue() const override { return spokenValue(value(), unit_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool drawsSkinnedFace() const override;
    void reset() override;
    void interactionChanged() override;

private:
    void paintOwnLook(QPainter& painter) const;
    double glowTarget() const;

    QString label_;
    float defaultValue_;
    std::optional<QString> unit_;
    QColor color_;
    std::unique_ptr<AnimatedValue> glow_;
    std::unique_ptr<AnimatedValue> pointer_;
    std::unique_ptr<AnimatedValue> badge_;
};

} // namespace qv
