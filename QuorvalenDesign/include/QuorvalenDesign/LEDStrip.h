#pragma once

#include <QColor>
#include <QWidget>

#include <memory>
#include <vector>

namespace qv {

class AnimatedValue;

// How the segments of an LED strip are coloured.
struct LEDColorScheme {
    enum class Kind { solid, custom, gradient, goldToRed };
    Kind kind = Kind::gradient;
    // One colour for `solid`; the list for `custom`.
    std::vector<QColor> colors;

    static LEDColorScheme solid(QColor color) { return {Kind::solid, {color}}; }
    static LEDColorScheme custom(std::vector<QColor> colors) { return {Kind::custom, std::move(colors)}; }
    static LEDColorScheme gradient() { return {Kind::gradient, {}}; }
    static LEDColorScheme goldToRed() { return {Kind::goldToRed, {}}; }
};

// The rules of a strip, in single precision. [any thread]
namespace LEDRules {

// i / segments: 0 for the first segment, never 1.
float position(int index, int segments);
// Segment i is lit when the level is strictly above its position.
bool isLit(float level, int index, int segments);
QColor color(const LEDColorScheme& scheme, int index, int segments);

} // namespace LEDRules

// A bar meter of small LEDs lighting from the first segment (left, or bottom when
// vertical) as the level rises, each lit segment glowing in its own colour and
// fading individually. [main thread]
class LEDStrip : public QWidget {
    Q_OBJECT
public:
    enum class Orientation { horizontal, vertical };

    LEDStrip(float level, int segments, Orientation orientation, LEDColorScheme scheme,
             QWidget* parent = nullptr);
    ~LEDStrip() override;

    void setLevel(float level);
    float level() const { return level_; }
    // The rectangle of segment i inside the strip.
    QRectF segmentRect(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float level_;
    int segments_;
    Orientation orientation_;
    LEDColorScheme scheme_;
    std::vector<std::unique_ptr<AnimatedValue>> lit_;
};

} // namespace qv
