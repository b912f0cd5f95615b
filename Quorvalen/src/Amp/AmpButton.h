#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>

namespace qv {

// A plain drawn button of the Amp page, spoken as a button that can be pressed and,
// for the chosen one of a set, as selected. [main thread]
class AmpButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit AmpButton(QWidget* parent = nullptr) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
    }

    void setSelected(bool selected)
    {
        selected_ = selected;
        update();
    }
    bool isSelected() const { return selected_; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return selected_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

private:
    bool selected_ = false;
};

} // namespace qv
