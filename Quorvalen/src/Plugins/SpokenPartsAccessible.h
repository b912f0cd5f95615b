#pragma once

#include "Accessibility/AccessibleFactory.h"
#include "Accessibility/PaintedElement.h"

namespace qv {

class SpokenParts;

// A plug-in view with painted buttons as assistive technology sees it: a group named as the
// widget is, whose children are its buttons (keyed by their place in reading order), whose
// value is also its text, and which keeps the widget's own named actions (moving a chain
// tile). [main thread]
class SpokenPartsAccessible : public PaintedContainer, public AccessibleValueText {
public:
    explicit SpokenPartsAccessible(QWidget* widget);

    using AccessibleValueText::text;
    using PaintedContainer::text;

    // Makes every widget of type `Widget` answer with this element; safe to call repeatedly.
    template <class Widget> static void install()
    {
        installAccessibleFactory<Widget, SpokenPartsAccessible>();
    }

    QString text(QAccessible::Text kind) const override;
    QString valueText() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    SpokenParts& parts() const;
    std::vector<Key> shownKeys() const override;
    PaintedElement* makeElement(Key key) const override;
};

} // namespace qv
