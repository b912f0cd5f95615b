#pragma once

#include <QAccessible>

namespace qv {

// Makes every widget of type `Widget` (and of its subclasses) answer assistive technology
// with an element of type `Element`, built from the widget. Call it before the widget first
// meets the accessibility layer (before setting its accessible name); safe to call
// repeatedly. [main thread]
template <class Widget, class Element> void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* widget = qobject_cast<Widget*>(object);
            return widget != nullptr ? new Element(widget) : nullptr;
        });
        return true;
    }();
    (void)installed;
}

} // namespace qv
