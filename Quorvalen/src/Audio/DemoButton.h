#pragma once

#include "Audio/DemoButtonsModel.h"
#include "QuorvalenDesign/AnimatedValue.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>

namespace qv {

// One demo loop's button: a play or pause symbol and the loop's name in capitals,
// filled with the accent while its loop plays. Paints its state; decides nothing.
// [main thread]
class DemoButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit DemoButton(QWidget* parent = nullptr);

    void setState(const DemoButtonState& state);
    const DemoButtonState& state() const { return state_; }

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override;
    bool accessibleSelected() const override { return state_.active; }
    bool accessiblePressable() const override { return isEnabled(); }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title() const;

    DemoButtonState state_;
    AnimatedValue playing_; // 1 while its loop plays: the accent fill, the ink, no outline
    AnimatedValue opacity_;
};

} // namespace qv
