/*
 * Reads and reorders the focus chain, a ring that Qt keeps through the widgets of a window. Walks
 * go round until they meet their start again and pass over widgets that Tab does not stop at. To
 * follow a layout, the stops are gathered in layout order, the stop ahead of them is found, and
 * the whole group is threaded in behind it.
 */
#include "Shell/Views/TabChain.h"

#include <QLayout>
#include <QWidget>

#include <set>

namespace qv::TabChain {

std::vector<QWidget*> stops(QWidget& widget)
{
    std::vector<QWidget*> found;
    QWidget* const start = widget.window();
    QWidget* each = start;
    do {
        // The ring runs through the whole window, so the widget's own part is picked out by
        // ancestry.
        if ((each == &widget || widget.isAncestorOf(each)) && (each->focusPolicy() & Qt::TabFocus) != 0)
            found.push_back(each);
        each = each->nextInFocusChain();
    } while (each != nullptr && each != start);
    return found;
}

void putAfter(QWidget& after, const std::vector<QWidget*>& moved)
{
    QWidget* previous = &after;
    for (QWidget* stop : moved) {
        // Each placed stop is the anchor of the next: B and C put after A give A, B, C.
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

namespace {

void collectStops(QLayout& layout, std::vector<QWidget*>& found)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (QWidget* widget = item->widget()) {
            const std::vector<QWidget*> own = stops(*widget);
            found.insert(found.end(), own.begin(), own.end());
        } else if (QLayout* nested = item->layout()) {
            collectStops(*nested, found);
        }
    }
}

} // namespace

QWidget* stopBefore(QWidget& stop)
{
    for (QWidget* each = stop.previousInFocusChain(); each != nullptr && each != &stop;
         each = each->previousInFocusChain())
        if ((each->focusPolicy() & Qt::TabFocus) != 0)
            return each;
    return nullptr;
}

void followLayout(QLayout& layout)
{
    std::vector<QWidget*> ordered;
    collectStops(layout, ordered);
    if (ordered.empty())
        return;
    // The last Tab stop before the first of them in the chain stays where it is: they follow it.
    const std::set<QWidget*> own(ordered.begin(), ordered.end());
    QWidget* const start = ordered.front()->window();
    QWidget* anchor = nullptr;
    QWidget* each = start;
    do {
        if (own.count(each) > 0)
            break;
        // The window counts as an anchor even if Tab skips it, for stops that are the first in the
        // chain.
        if ((each->focusPolicy() & Qt::TabFocus) != 0 || each == start)
            anchor = each;
        each = each->nextInFocusChain();
    } while (each != nullptr && each != start);
    if (anchor != nullptr)
        putAfter(*anchor, ordered);
}

} // namespace qv::TabChain
