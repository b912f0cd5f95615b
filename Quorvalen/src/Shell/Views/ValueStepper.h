#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace qv {

// A stepper without a label of its own: an up and a down arrow stacked in a small rounded
// bezel, stepping a whole number through a range by one; the up and down keys step it too.
// It reports every step as `valueChanged`. Spoken as a spin box with the text a caller
// gives for a value, and stepped by assistive technology as by a click. [main thread]
class ValueStepper : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    ValueStepper(int minimum, int maximum, int value, QWidget* parent = nullptr);

    int value() const { return value_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // Takes a value into the range, silently.
    void setValue(int value);
    // What assistive technology reads for a value; the number itself when none is given.
    void setSpokenValue(std::function<QString(int)> spoken);
    // One step up or down, when the range allows it.
    void stepBy(int steps);

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::SpinBox; }
    QString accessibleValue() const override;
    bool accessibleAdjustable() const override { return isEnabled(); }
    void accessibleIncrement() override { stepBy(1); }
    void accessibleDecrement() override { stepBy(-1); }

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int minimum_;
    int maximum_;
    int value_;
    std::function<QString(int)> spoken_;
};

} // namespace qv
