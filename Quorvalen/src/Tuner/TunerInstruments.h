#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QTimer;

namespace qv {

// The two instruments of the tuner's screen, drawn from the deviation in cents (none
// without a reading). [main thread]
namespace TunerInstruments {

// A meter: an arc of ticks ±50 cents about a pivot near the bottom, the in-tune band and
// a needle, green within ±5 cents.
void drawNeedle(QPainter& painter, QSizeF size, std::optional<double> cents);
// Three rows of bars moving at 6 points a second per cent (row k at k times that speed),
// still within ±1 cent; `seconds` is the absolute time the frame shows.
void drawStrobe(QPainter& painter, QSizeF size, std::optional<double> cents, double seconds);

} // namespace TunerInstruments

// The needle meter or the strobe, one widget: the strobe redraws every frame while it
// has a reading. The clock gives seconds since 1 January 2001.
class TunerInstrument : public QWidget {
    Q_OBJECT

public:
    explicit TunerInstrument(QWidget* parent = nullptr);

    void setStrobe(bool strobe);
    bool isStrobe() const { return strobe_; }
    void setCents(std::optional<double> cents);
    std::optional<double> cents() const { return cents_; }
    // Whether it redraws every frame.
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAnimation();

    bool strobe_ = false;
    std::optional<double> cents_;
    QTimer* frameTimer_;
    std::function<double()> clock_;
};

} // namespace qv
