#include "Shell/Views/TabChain.h"

#include <QWidget>

namespace qv::TabChain {

std::vector<QWidget*> stops(QWidget& widget)
{
    std::vector<QWidget*> found;
    QWidget* const start = widget.window();
    QWidget* each = start;
    do {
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
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

} // namespace qv::TabChain
