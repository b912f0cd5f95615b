/*
 * Places popups in global coordinates. The screen-aware functions look up the widget's screen and
 * pass their result through the same clamp, so the edge rules live in one spot.
 */
#include "Shell/Windows/PopupPlace.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace qv::popupplace {

QPoint keptInside(QPoint place, QSize size, const QRect& area)
{
    // The outer max keeps the upper bound from falling below the lower, as std::clamp requires.
    const int right = std::max(area.left(), area.left() + area.width() - size.width());
    const int bottom = std::max(area.top(), area.top() + area.height() - size.height());
    return {std::clamp(place.x(), area.left(), right), std::clamp(place.y(), area.top(), bottom)};
}

QPoint keptOnScreen(const QWidget& anchor, QPoint place, QSize size)
{
    const QScreen* shown = anchor.screen();
    return shown != nullptr ? keptInside(place, size, shown->availableGeometry()) : place;
}

QPoint below(const QWidget& owner, const QRect& anchor, QSize size, int gap)
{
    const QPoint top = owner.mapToGlobal(anchor.topLeft());
    QPoint place(top.x(), top.y() + anchor.height() + gap);
    const QScreen* shown = owner.screen();
    if (shown == nullptr)
        return place;
    const QRect area = shown->availableGeometry();
    // With the area ending at 1000, an anchor at 950 and 30 high, gap 4 and size 100, 984 becomes
    // 846.
    if (place.y() + size.height() > area.top() + area.height())
        place.setY(top.y() - gap - size.height());
    return keptInside(place, size, area);
}

} // namespace qv::popupplace
