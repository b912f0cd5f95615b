#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class QVariantAnimation;

namespace qv {

class AnimatedValue;

// A round pilot light in a metal bezel, lit or dark, its halo optionally
// breathing once per second. The breathing starts when the light is first shown
// with `pulsate` set and never stops; while the light is off nothing shows.
//
// [main thread]
class JewelLED : public QWidget {
    Q_OBJECT
public:
    JewelLED(bool isOn, QColor color, double size, bool pulsate, QWidget* parent = nullptr);
    ~JewelLED() override;

    void setOn(bool isOn);
    bool isOn() const { return isOn_; }
    // The halo's opacity now: 0 off, 0.6 on, breathing between 0 and 0.6 when
    // pulsing.
    double haloOpacity() const;
    double pulsePhase() const { return pulsePhase_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool isOn_;
    QColor color_;
    double size_;
    bool pulsate_;
    double pulsePhase_ = 0;
    std::unique_ptr<AnimatedValue> on_;
    QVariantAnimation* breathing_ = nullptr;
};

} // namespace qv
