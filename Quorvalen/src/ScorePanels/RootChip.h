#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QString>

namespace qv {

// A root of the all-chords panel: its name at 10 points semibold in the design's choice
// frame, lit while it is the root the chords are built on. It appends nothing: a click
// only reports itself. Spoken as a button, selected while chosen. [main thread]
class RootChip : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit RootChip(const QString& name, QWidget* parent = nullptr);

    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return chosen_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool chosen_ = false;
};

} // namespace qv
