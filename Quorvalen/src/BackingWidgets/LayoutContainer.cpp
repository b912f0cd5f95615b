/*
 * Turns a list of layout items into LayoutChild values and leaves it to the derived class's
 * measure and arrange to decide sizes and frames. Size queries and placement both go through
 * shownItems and children, so an item that reports itself empty neither adds to the size nor gets
 * a frame. The derived rules work in fractional lengths and know nothing of the margins; sizes are
 * rounded up and given the margins here, and frames are snapped to whole pixels last.
 */
#include "BackingWidgets/LayoutContainer.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Rounds up so that content is not cut short, after taking off a millionth so that floating-point
// noise adds no pixel: 100.0000001 gives 100, while 100.2 gives 101.
int wholeLength(double length)
{
    return static_cast<int>(std::ceil(length - 1e-6));
}

} // namespace

LayoutChild LayoutChild::rigid(QSizeF size)
{
    return {size, [size](double) { return size; }};
}

LayoutChild LayoutChild::of(const QLayoutItem& item)
{
    const QSize minimum = item.minimumSize();
    const QSize maximum = item.maximumSize();
    const QSize ideal = item.sizeHint();
    // The limits and the ideal size are copied, but the item itself is captured by reference, so
    // the child must not outlive the item.
    return {QSizeF(ideal), [&item, minimum, maximum, ideal](double width) {
                // With a minimum of 40 and a maximum of 200, an offer of 90.7 takes 90 and an
                // offer of 0 takes 40, which is how widestAtNarrowest finds the minimum widths.
                // std::clamp needs its bounds in order, hence the inner max for a maximum below
                // the minimum.
                const int taken = std::clamp(static_cast<int>(std::floor(width)), minimum.width(),
                                             std::max(minimum.width(), maximum.width()));
                const int height = item.hasHeightForWidth() ? item.heightForWidth(taken) : ideal.height();
                return QSizeF(taken, height);
            }};
}

LayoutContainer::LayoutContainer(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

LayoutContainer::~LayoutContainer()
{
    // The layout owns the items still in the list; one handed out by takeAt has left it and
    // belongs to the caller.
    for (QLayoutItem* item : items_)
        delete item;
}

void LayoutContainer::addItem(QLayoutItem* item)
{
    items_.push_back(item);
    invalidate();
}

QLayoutItem* LayoutContainer::itemAt(int index) const
{
    // Qt walks a layout by raising the index until it gets null, so an index past the end is an
    // ordinary call.
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* LayoutContainer::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    invalidate();
    return item;
}

std::vector<QLayoutItem*> LayoutContainer::shownItems() const
{
    std::vector<QLayoutItem*> shown;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty())
            shown.push_back(item);
    return shown;
}

std::vector<LayoutChild> LayoutContainer::children() const
{
    std::vector<LayoutChild> children;
    for (const QLayoutItem* item : shownItems())
        children.push_back(LayoutChild::of(*item));
    return children;
}

double LayoutContainer::widestAtNarrowest(const std::vector<LayoutChild>& children)
{
    double widest = 0;
    for (const LayoutChild& child : children)
        widest = std::max(widest, child.offered(0).width());
    return widest;
}

double LayoutContainer::narrowest(const std::vector<LayoutChild>& children) const
{
    return widestAtNarrowest(children);
}

QSize LayoutContainer::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSizeF size = measure(children(), std::nullopt);
    return QSize(wholeLength(size.width()), wholeLength(size.height())).grownBy(margins);
}

QSize LayoutContainer::minimumSize() const
{
    // The height a width needs comes from heightForWidth; the minimum asks no more than the
    // ideal arrangement's, so that a parent sized for a wide container keeps no empty band.
    const QMargins margins = contentsMargins();
    const std::vector<LayoutChild> all = children();
    return QSize(wholeLength(narrowest(all)), wholeLength(measure(all, std::nullopt).height()))
        .grownBy(margins);
}

int LayoutContainer::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // A width smaller than the margins counts as no room, not as a negative width: 10 with margins
    // of 8 and 8 measures at 0.
    const double inner = std::max(0, width - margins.left() - margins.right());
    return wholeLength(measure(children(), inner).height()) + margins.top() + margins.bottom();
}

void LayoutContainer::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const std::vector<QLayoutItem*> shown = shownItems();
    // children() walks the same shown items in the same order, so frame n belongs to item n. The
    // loop ends with the shorter list should arrange return fewer frames.
    const std::vector<QRectF> frames = arrange(children(), QRectF(contentsRect()));
    for (std::size_t index = 0; index < shown.size() && index < frames.size(); ++index)
        shown[index]->setGeometry(snapped(frames[index]));
}

QRect LayoutContainer::snapped(const QRectF& frame)
{
    // The size comes from the rounded edges, not from rounding the width. Three frames 33.4 wide
    // side by side get edges at 0, 33, 67 and 100, so widths of 33, 34 and 33 that still meet.
    const QPoint topLeft(static_cast<int>(std::lround(frame.left())),
                         static_cast<int>(std::lround(frame.top())));
    const QPoint bottomRight(static_cast<int>(std::lround(frame.right())),
                             static_cast<int>(std::lround(frame.bottom())));
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

} // namespace qv
