#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAccessible>

namespace qv {

// Makes every widget of type `Widget` (and of its subclasses) answer assistive technology
// with an element of type `Element`, built from the widget. Call it before the widget first
// meets the accessibility layer (before setting its accessible name); safe to call
// repeatedly. [main thread]
template <class Widget, class Element> void installAccessibleFactory()
{
    static const bool installed = [] {
        // Qt asks the newest factory first: the design's general one goes in before, so that
        // this one answers for its widgets whichever of them a program meets first.
        installDesignAccessibility();
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* widget = qobject_cast<Widget*>(object);
            return widget != nullptr ? new Element(widget) : nullptr;
        });
        return true;
    }();
    (void)installed;
}

} // namespace qv
