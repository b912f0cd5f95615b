/*
 * Holds the knob's arithmetic and wording apart from the widget. The model turns a value into an
 * angle, a printed text and a spoken text, and snaps it to the step. The drag object keeps state
 * between calls: the first changed() opens a drag, later ones add pointer movement, and ended()
 * closes it.
 */
#include "QuorvalenDesign/EffectKnob.h"

#include "KnobText.h"
#include "QuorvalenDesign/DesignText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

double EffectKnobModel::angle(float value) const
{
    // The value's fraction of the range: 2.5 within 0 to 10 gives 0.25, and so -67.5 degrees.
    float t = (value - range.lower) / (range.upper - range.lower);
    // The comparison is also false for NaN, as from 0/0 in an empty range, which then lands on the
    // lower end.
    t = t >= 0 ? std::min(t, 1.0f) : 0.0f;
    return -135.0 + static_cast<double>(t) * 270.0;
}

QString EffectKnobModel::valueText(float value, bool precise) const
{
    struct Format {
        const char* normal;
        const char* fine;
    };
    static const std::pair<const char*, Format> units[] = {
        {":1", {"{:.1f}:1", "{:.2f}:1"}},   {"dB", {"{:.1f} dB", "{:.2f} dB"}},
        {"ms", {"{:.0f} ms", "{:.1f} ms"}}, {"s", {"{:.1f} s", "{:.2f} s"}},
        {"ct", {"{:.0f} ct", "{:.1f} ct"}},
    };
    for (const auto& [code, format] : units) {
        if (unit == code) {
            return formatFloat(precise ? format.fine : format.normal, value);
        }
    }
    if (unit == "Hz") {
        // Wide ranges print whole hertz, narrow ones a decimal: 440 Hz with an upper end of 20000,
        // 2.5 Hz with one of 10.
        const Format format =
            range.upper > 100 ? Format{"{:.0f} Hz", "{:.1f} Hz"} : Format{"{:.1f} Hz", "{:.2f} Hz"};
        return formatFloat(precise ? format.fine : format.normal, value);
    }
    // Any other unit is never printed: a knob within -1...1 shows a percentage.
    if (!step && range.upper <= 1 && range.lower >= -1) {
        return formatFloat(precise ? "{:.1f} %" : "{:.0f} %", value * 100.0f);
    }
    return formatFloat(precise ? "{:.1f}" : "{:.0f}", value);
}

float EffectKnobModel::quantised(float value) const
{
    // A step that is not a positive number would divide by zero: such a knob is
    // continuous.
    if (!step || !(*step > 0) || !std::isfinite(*step)) {
        return value;
    }
    // Steps are counted from zero, not from the lower end: 1.3 with a step of 0.5 becomes 1.5.
    return std::round(value / *step) * *step;
}

QString EffectKnobModel::accessibilityNameKey() const
{
    QStringList pieces;
    QString piece;
    for (const QChar ch : label.toLower()) {
        if (ch.isLetterOrNumber()) {
            piece += ch;
        } else if (!piece.isEmpty()) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty()) {
        pieces << piece;
    }
    // Runs of other characters act as one separator, so "LOW / CUT" ends in low_cut.
    return "a11y.knob.name." + pieces.join('_');
}

QString EffectKnobModel::accessibilityName() const
{
    const QString key = accessibilityNameKey();
    const QString found = DesignText::text(key.toStdString());
    // The lookup returns the key itself when it has no text; the label is then capitalised word by
    // word, "LOW CUT" to "Low Cut".
    if (found != key) {
        return found;
    }
    QString capitalised = label.toLower();
    for (qsizetype i = 0; i < capitalised.size(); ++i) {
        if (i == 0 || !capitalised[i - 1].isLetterOrNumber()) {
            capitalised[i] = capitalised[i].toUpper();
        }
    }
    return capitalised;
}

QString EffectKnobModel::accessibilityValue(float value) const
{
    if (label == "DIRECTION") {
        return DesignText::text(value < 0 ? "a11y.knob.direction.down" : "a11y.knob.direction.up");
    }
    if (unit == "dB") {
        return DesignText::format("a11y.knob.value.db", static_cast<long long>(std::round(value)));
    }
    if (unit.isEmpty() && !step && range.upper <= 1 && range.lower >= -1) {
        return DesignText::format("a11y.knob.value.percent",
                                  static_cast<long long>(std::round(value * 100.0f)));
    }
    return valueText(value, false);
}

float EffectKnobModel::adjusted(float value, bool increment) const
{
    // Moves by at least a twentieth of the range: 0.5 on a range of 0 to 10, even with a step of
    // 0.1.
    const float amount = std::max(step.value_or(0.0f), 0.05f * (range.upper - range.lower));
    const float moved =
        increment ? std::min(value + amount, range.upper) : std::max(value - amount, range.lower);
    return quantised(moved);
}

std::optional<float> EffectKnobDrag::changed(const EffectKnobModel& model, float bound, double y, bool fine)
{
    if (!isDragging_) {
        isDragging_ = true;
        lastDragLocation_ = y;
        // Holds the unsnapped position, so movements smaller than a step add up until they reach
        // the next one.
        dragValue_ = bound;
    }
    isFineMode_ = fine;
    const float sensitivity = fine ? 0.003f * 0.25f : 0.003f;
    // y grows downwards, so moving up raises the value. On a range of 0 to 10, 100 pixels up add
    // 3, or 0.75 in fine mode. Measuring from the last event keeps the value from jumping when
    // fine mode changes mid-drag.
    const float delta =
        static_cast<float>(lastDragLocation_ - y) * (model.range.upper - model.range.lower) * sensitivity;
    dragValue_ = std::max(std::min(dragValue_ + delta, model.range.upper), model.range.lower);
    lastDragLocation_ = y;
    const float next = model.quantised(dragValue_);
    if (next == bound) {
        return std::nullopt;
    }
    return next;
}

void EffectKnobDrag::ended()
{
    isDragging_ = false;
    isFineMode_ = false;
}

} // namespace qv
