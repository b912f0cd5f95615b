#pragma once

#include "Backing/BackingScaleRule.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>

#include <functional>

class QMenu;

namespace qv {

// The menu of scale rules: the chord-following rules, any library scale on the chord's
// root, the key-following rules and any library scale on the key's tonic; the current rule
// is checked (with its category and submenu for a library scale). Built anew at every
// click. [main thread]
QMenu* makeScaleRuleMenu(const BackingScaleRule& current,
                         const std::function<void(const BackingScaleRule&)>& choose, QWidget* parent);

// The captioned button that shows the current rule and opens the menu below it. Spoken as a
// menu button named by its caption, with the rule as its value.
class ScaleRuleButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit ScaleRuleButton(QWidget* parent = nullptr);

    const BackingScaleRule& rule() const { return rule_; }
    void setRule(const BackingScaleRule& rule);

    QSize sizeHint() const override { return {250, 48}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::ButtonMenu; }
    QString accessibleValue() const override { return QString::fromStdString(rule_.label()); }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

signals:
    void ruleChosen(const BackingScaleRule& rule);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void popUp();

    BackingScaleRule rule_{};
};

} // namespace qv
