/*
 * Finds screen positions for popups so that they stay on the screen and, where possible, leave the
 * window's confirming buttons uncovered. below() and above() turn an anchor rectangle in the
 * owner's coordinates into two global candidates, ordered by where there is room, and
 * keptOnScreen() has a single one. clearOf() then picks among them, working in global coordinates
 * throughout. Without a screen the preferred place is returned as it stands.
 */
#include "QuorvalenDesign/PopupPlace.h"

#include "QuorvalenDesign/BrandButton.h"

#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace qv::popupplace {

namespace {

// Rectangles that only touch do not intersect, so a popup flush against a button does not cover
// it. The slides in clearOf() rely on this.
bool coversAny(QPoint place, QSize size, const std::vector<QRect>& avoid)
{
    const QRect popup(place, size);
    return std::any_of(avoid.begin(), avoid.end(),
                       [&](const QRect& button) { return popup.intersects(button); });
}

QRect globalRect(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

} // namespace

QPoint keptInside(QPoint place, QSize size, const QRect& area)
{
    // In an area from 0 to 1000, a popup 200 wide asked for at 900 moves to 800. One wider than
    // the area starts at its left edge; the max() also keeps the bounds of clamp() in order.
    const int right = std::max(area.left(), area.left() + area.width() - size.width());
    const int bottom = std::max(area.top(), area.top() + area.height() - size.height());
    return {std::clamp(place.x(), area.left(), right), std::clamp(place.y(), area.top(), bottom)};
}

QPoint clearOf(const std::vector<QPoint>& places, QSize size, const QRect& area,
               const std::vector<QRect>& avoid)
{
    if (places.empty())
        return {};
    // The order of the places is the preference: the first that is clear after being pushed inside
    // the area wins.
    for (const QPoint& place : places)
        if (const QPoint kept = keptInside(place, size, area); !coversAny(kept, size, avoid))
            return kept;
    const QPoint first = keptInside(places.front(), size, area);
    QPoint best = first;
    int shortest = std::numeric_limits<int>::max();
    for (const QRect& button : avoid) {
        // No place is clear, so the first one is slid along one axis until it lies just above,
        // below, left or right of a button.
        const QPoint slides[] = {
            {first.x(), button.top() - size.height()},
            {first.x(), button.top() + button.height()},
            {button.left() - size.width(), first.y()},
            {button.left() + button.width(), first.y()},
        };
        for (const QPoint& slide : slides) {
            // A slide that the area's edge would push back over the button does not count.
            if (keptInside(slide, size, area) != slide || coversAny(slide, size, avoid))
                continue;
            // Only one coordinate differs, so the sum is the length of the slide. On a tie the
            // earlier slide stays.
            const int distance = std::abs(slide.x() - first.x()) + std::abs(slide.y() - first.y());
            if (distance < shortest) {
                shortest = distance;
                best = slide;
            }
        }
    }
    // Still the first place, covering a button, when no slide fits either.
    return best;
}

std::vector<QRect> confirmingButtons(const QWidget& widget)
{
    std::vector<QRect> buttons;
    const QWidget* window = widget.window();
    if (window == nullptr)
        return buttons;
    // A disabled one is avoided too: the edit made in the popup is what enables it.
    const auto shown = [&](const QWidget& button) { return button.isVisibleTo(window); };
    for (const BrandButton* button : window->findChildren<BrandButton*>())
        if (button->kind() == BrandButtonKind::primary && shown(*button))
            buttons.push_back(globalRect(*button));
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isDefault() && shown(*button))
            buttons.push_back(globalRect(*button));
    return buttons;
}

QPoint keptOnScreen(const QWidget& anchor, QPoint place, QSize size)
{
    const QScreen* shown = anchor.screen();
    return shown != nullptr ? clearOf({place}, size, shown->availableGeometry(), confirmingButtons(anchor))
                            : place;
}

QPoint below(const QWidget& owner, const QRect& anchor, QSize size, int gap)
{
    const QPoint top = owner.mapToGlobal(anchor.topLeft());
    const QPoint under(top.x(), top.y() + anchor.height() + gap);
    const QPoint over(top.x(), top.y() - gap - size.height());
    const QScreen* shown = owner.screen();
    if (shown == nullptr)
        return under;
    const QRect area = shown->availableGeometry();
    // Under the anchor while the screen leaves room there, else over it.
    std::vector<QPoint> places{under, over};
    // With an area ending at 1000, an anchor ending at 900, a gap of 4 and a height of 150, the
    // popup would end at 1054, so the place over the anchor goes first. The other one stays as
    // second choice.
    if (under.y() + size.height() > area.top() + area.height())
        std::swap(places[0], places[1]);
    return clearOf(places, size, area, confirmingButtons(owner));
}

QPoint above(const QWidget& owner, const QRect& anchor, QSize size, int gap)
{
    const QPoint top = owner.mapToGlobal(anchor.topLeft());
    const QPoint over(top.x(), top.y() - gap - size.height());
    const QPoint under(top.x(), top.y() + anchor.height() + gap);
    const QScreen* shown = owner.screen();
    if (shown == nullptr)
        return over;
    const QRect area = shown->availableGeometry();
    // Over the anchor while the screen leaves room there, else under it.
    std::vector<QPoint> places{over, under};
    // Only the order changes here; clearOf() still pushes either place inside the area.
    if (over.y() < area.top())
        std::swap(places[0], places[1]);
    return clearOf(places, size, area, confirmingButtons(owner));
}

} // namespace qv::popupplace
