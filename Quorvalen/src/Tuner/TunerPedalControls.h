#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QStringList>
#include <QWidget>

namespace qv {

// A two-position lever drawn as pedal hardware: the two position names beside a slot,
// the caption and the current position's name under it. A click anywhere on the lever
// row toggles; the value belongs to the owner, told through `toggled`. [main thread]
class TunerLeverSwitch : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    TunerLeverSwitch(QString label, QString left, QString right, bool isRight, QWidget* parent = nullptr);

    bool isRight() const { return isRight_; }
    void setRight(bool isRight);
    // Moves the lever to the other position, as a click on it does.
    void toggle();
    QRectF leverRect() const;
    QSize sizeHint() const override;

    // Spoken as a button whose value is the position's name as written (the lever prints it
    // in capitals); pressing it toggles.
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return isRight_ ? right_ : left_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { toggle(); }

signals:
    void toggled(bool isRight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString label_, left_, right_;
    bool isRight_;
};

// A stepped selector knob: one tick per position over 240°, the chosen one amber, a
// pointer on the knob, the caption and the chosen name under it. A click on the face
// advances (the last position wraps to the first); the arrow keys step and stop at the
// ends. [main thread]
class TunerSteppedKnob : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    TunerSteppedKnob(QString label, QStringList positions, int index, QWidget* parent = nullptr);

    // Spoken as an adjustable control whose value is the chosen position's name.
    QAccessible::Role accessibleRole() const override { return QAccessible::Dial; }
    QString accessibleValue() const override { return positions_.value(index_); }
    bool accessibleAdjustable() const override { return true; }
    void accessibleIncrement() override { adjust(true); }
    void accessibleDecrement() override { adjust(false); }

    int index() const { return index_; }
    void setIndex(int index);
    // The angle of a position in degrees, 0 pointing up: -120 for the first, +120 for the last.
    double tickAngle(int position) const;
    void advance();
    void adjust(bool increment);
    QSize sizeHint() const override;

signals:
    void indexChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int index);

    QString label_;
    QStringList positions_;
    int index_;
};

} // namespace qv
