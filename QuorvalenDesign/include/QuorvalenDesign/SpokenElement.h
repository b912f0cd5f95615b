#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QWidget>

namespace qv {

// An area of texts or pictures spoken as one element: its name and its value, the children
// inside it not offered on their own. Nothing is announced when the value changes. [main thread]
class SpokenElement : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    explicit SpokenElement(const QString& name = {}, QWidget* parent = nullptr);

    void setSpokenValue(const QString& value) { value_ = value; }

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleValue() const override { return value_; }
    bool accessibleCombinesChildren() const override { return true; }

private:
    QString value_;
};

} // namespace qv
