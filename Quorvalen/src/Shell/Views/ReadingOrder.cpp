/*
 * `raise` moves a widget to the end of its parent's child list, so raising them in layout order
 * leaves them in that order; items that are neither widget nor layout are passed over.
 */
#include "Shell/Views/ReadingOrder.h"

#include <QLayout>
#include <QWidget>

namespace qv {

void followLayoutOrder(QLayout& layout)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (QWidget* widget = item->widget())
            widget->raise();
        else if (QLayout* nested = item->layout())
            followLayoutOrder(*nested);
    }
}

void followLayoutOrder(QWidget& widget)
{
    if (QLayout* layout = widget.layout())
        followLayoutOrder(*layout);
}

} // namespace qv
