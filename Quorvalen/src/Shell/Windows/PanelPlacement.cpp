/*
 * Works out panel geometry from the values passed in: it keeps no state and touches no window, so
 * its functions can be called in any order. An empty result stands for no known place or no size
 * to change. The caller applies what comes back.
 */
#include "Shell/Windows/PanelPlacement.h"

#include <algorithm>

namespace qv::PanelPlacement {

std::optional<QPointF> origin(Placement placement, const QRectF& owner, const QSizeF& panel,
                              const std::optional<QRectF>& visibleArea)
{
    if (!visibleArea)
        return std::nullopt;
    const QRectF& area = *visibleArea;
    double x = 0;
    double y = 0;
    if (placement == Placement::leading) {
        x = owner.left() + 12;
        y = owner.top() + 60;
    } else {
        x = owner.center().x() - panel.width() / 2;
        // With the owner's bottom at 1000, the area's at 900 and a panel 200 high, y is 900 - 12 -
        // 200 = 688.
        y = std::min(owner.bottom(), area.bottom()) - 12 - panel.height();
    }
    // Each clamp in turn, so the last one of an axis wins for a panel larger than the area.
    x = std::max(x, area.left());
    x = std::min(x, area.right() - panel.width());
    y = std::min(y, area.bottom() - panel.height());
    y = std::max(y, area.top());
    return QPointF(x, y);
}

std::optional<QSizeF> fittedSize(Sizing sizing, const QSizeF& remembered, const QSizeF& minimum,
                                 const QSizeF& defaultSize, const QSizeF& contentSize)
{
    switch (sizing) {
    case Sizing::free: {
        const QSizeF raised(std::max(remembered.width(), minimum.width()),
                            std::max(remembered.height(), minimum.height()));
        return raised == remembered ? std::nullopt : std::optional(raised);
    }
    case Sizing::proportional:
        if (defaultSize.width() <= 0)
            return std::nullopt;
        // The remembered width leads: 300 with a default of 200 by 100 gives 300 by 150, whatever
        // the minimum.
        return QSizeF(remembered.width(), remembered.width() * defaultSize.height() / defaultSize.width());
    case Sizing::content:
        return contentSize;
    }
    return std::nullopt;
}

ColumnHeight paletteColumn(std::optional<double> measured, std::optional<double> screenVisibleHeight)
{
    const double content = measured.value_or(400);
    const double limit = screenVisibleHeight ? *screenVisibleHeight - 80 : 820;
    // A measured 900 on a screen 800 high gives 720 and scrolls; content exactly at the limit does
    // not.
    return {std::min(content, limit), limit < content};
}

} // namespace qv::PanelPlacement
