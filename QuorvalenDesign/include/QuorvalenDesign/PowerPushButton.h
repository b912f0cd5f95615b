#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <optional>

namespace qv {

class AnimatedValue;

// The round power switch of the equipment look: a metal push button whose cap
// sinks while pressed and a ring that glows amber while the device is on. It
// switches nothing itself: `triggered` is emitted when a press ends, wherever the
// pointer is then, and the owner passes the new state back.
//
// [main thread]
class PowerPushButton : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    PowerPushButton(bool isOn, double size, const QString& accessibilityLabel,
                    const QString& accessibilityValue, std::optional<QString> accessibilityHint,
                    QColor metalLight, QColor metalDark, QWidget* parent = nullptr);
    ~PowerPushButton() override;

    void setOn(bool isOn, const QString& accessibilityLabel, const QString& accessibilityValue);
    bool isOn() const { return isOn_; }
    bool isPressed() const { return pressed_; }
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return accessibilityValue_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { emit triggered(); }

signals:
    void triggered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isOn_;
    double size_;
    QString accessibilityValue_;
    QColor metalLight_;
    QColor metalDark_;
    bool pressed_ = false;
    std::unique_ptr<AnimatedValue> capScale_;
};

} // namespace qv
