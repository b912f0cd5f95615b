#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QWidget>

namespace qv {

// What every knob is to its owner and to assistive technology: one adjustable
// dial, hinted with the text of "a11y.knob.hint", whose user changes are
// reported through valueChanged (the owner's half of the two-way binding).
//
// [main thread]
class KnobControl : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    QAccessible::Role accessibleRole() const override { return QAccessible::Dial; }
    bool accessibleAdjustable() const override { return true; }

signals:
    void valueChanged(float value);

protected:
    explicit KnobControl(QWidget* parent);
};

} // namespace qv
