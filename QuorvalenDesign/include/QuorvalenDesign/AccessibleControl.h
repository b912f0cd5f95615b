#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <optional>

class QObject;
class QWidget;

namespace qv {

// What a design control tells assistive technology beyond its name: its role,
// its spoken value, whether it is selected, and its actions (adjustable increment
// and decrement, named actions). Controls implement it; the design's
// accessibility factory turns it into a Qt accessible interface.
//
// [main thread]
void installDesignAccessibility();

class AccessibleControl {
public:
    AccessibleControl() { installDesignAccessibility(); }
    virtual ~AccessibleControl() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    virtual QString accessibleValue() const { return {}; }
    virtual bool accessibleSelected() const { return false; }
    // Whether a switch is on; nothing for controls that are no switch.
    virtual std::optional<bool> accessibleChecked() const { return std::nullopt; }
    virtual bool accessibleAdjustable() const { return false; }
    virtual void accessibleIncrement() {}
    virtual void accessibleDecrement() {}
    // Titles of the control's named actions, in order.
    virtual QStringList accessibleNamedActions() const { return {}; }
    virtual void accessibleNamedAction(int /*index*/) {}
    // The default action (a press) for button-like controls.
    virtual bool accessiblePressable() const { return false; }
    virtual void accessiblePress() {}
    // One element that speaks for its children: they are not offered on their own.
    virtual bool accessibleCombinesChildren() const { return false; }
};

// Installs the factory once; every control does it on construction.
void installDesignAccessibility();

// Tells assistive technology that a control's selected state may have changed, so
// that a screen reader's view of it follows; controls call it whenever their
// selection is set.
void announceSelectedChange(QObject& control);

// Marks a plain widget as a header for assistive technology.
void markAsHeader(QWidget& widget);

// Marks a plain widget as one named group for assistive technology: it is told with its
// accessible name, and its children are reached inside it.
void markAsGroup(QWidget& widget);

// Hides a decorative widget, and everything inside it, from assistive technology:
// the control or caption beside it speaks for it. A control that its panel hides for a while
// is marked so too, and shown again with `decorative` false.
void markAsDecorative(QWidget& widget, bool decorative = true);

} // namespace qv
