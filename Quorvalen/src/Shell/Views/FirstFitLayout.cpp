/*
 * One routine, `arrange`, both measures and places: `heightForWidth` runs it with `apply` off and
 * `setGeometry` with it on, so a measured height and the real placement follow the same rules. It
 * takes the row when the ideal widths and their gaps fit, the column otherwise. Items that report
 * themselves empty, such as hidden widgets, are filtered out beforehand and take neither width nor
 * a gap.
 */
#include "Shell/Views/FirstFitLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace qv {

FirstFitLayout::FirstFitLayout(double rowSpacing, double columnSpacing, Qt::Alignment rowAlignment,
                               QWidget* parent)
    : QLayout(parent), rowSpacing_(rowSpacing), columnSpacing_(columnSpacing), rowAlignment_(rowAlignment)
{
    setContentsMargins(0, 0, 0, 0);
}

FirstFitLayout::~FirstFitLayout()
{
    // The layout owns the items it still holds; one handed out by `takeAt` has left the list and
    // is the caller's to delete.
    for (QLayoutItem* item : items_)
        delete item;
}

void FirstFitLayout::addItem(QLayoutItem* item)
{
    items_.push_back(item);
}

QLayoutItem* FirstFitLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* FirstFitLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    return item;
}

std::vector<QLayoutItem*> FirstFitLayout::visibleItems() const
{
    std::vector<QLayoutItem*> visible;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty())
            visible.push_back(item);
    return visible;
}

int FirstFitLayout::rowWidth() const
{
    const auto visible = visibleItems();
    double width = 0;
    for (QLayoutItem* item : visible)
        width += item->sizeHint().width();
    if (!visible.empty())
        width += rowSpacing_ * static_cast<double>(visible.size() - 1);
    // Rounded up so that a fraction never counts as fitting: widths 40 and 50 with a gap of 10.5
    // make 100.5, reported as 101, and a width of 100 gets the column.
    return static_cast<int>(std::ceil(width));
}

bool FirstFitLayout::fitsRow(int width) const
{
    return rowWidth() <= width;
}

int FirstFitLayout::itemHeight(QLayoutItem* item, int width)
{
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

QSize FirstFitLayout::sizeHint() const
{
    return {rowWidth(), heightForWidth(rowWidth())};
}

QSize FirstFitLayout::minimumSize() const
{
    int width = 0;
    for (QLayoutItem* item : visibleItems())
        width = std::max(width, item->minimumSize().width());
    // The column can go as narrow as its widest minimum, so that is the limit, not the row's
    // width. The zero height leaves the real height to `heightForWidth`.
    return {width, 0};
}

int FirstFitLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

void FirstFitLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FirstFitLayout::arrange(const QRect& rect, bool apply) const
{
    const auto visible = visibleItems();
    if (fitsRow(rect.width())) {
        int height = 0;
        for (QLayoutItem* item : visible)
            height = std::max(height, itemHeight(item, item->sizeHint().width()));
        double x = rect.x();
        for (QLayoutItem* item : visible) {
            int width = item->sizeHint().width();
            // `QRect::right()` is the last column inside, hence the `+ 1`. In a rect from 0 and
            // 300 wide, a last item at 220 with an ideal width of 50 grows to 80.
            if (lastFillsRow_ && item == visible.back())
                width = std::max(width, rect.right() + 1 - static_cast<int>(std::lround(x)));
            // The maximum only lets the item move towards the trailing edge, never back over its
            // neighbour. If it has already filled the row, it stays where it is.
            if (lastAtRowEnd_ && item == visible.back())
                x = std::max(x, static_cast<double>(rect.right() + 1 - width));
            // The row's height was measured at ideal widths, so a last item that was widened is
            // measured again and held to that height.
            const int itemH = std::min(itemHeight(item, width), height);
            int y = rect.y();
            if (rowAlignment_ & Qt::AlignBottom)
                y += height - itemH;
            else if (rowAlignment_ & Qt::AlignVCenter)
                y += (height - itemH) / 2;
            if (apply)
                item->setGeometry(QRect(static_cast<int>(std::lround(x)), y, width, itemH));
            x += width + rowSpacing_;
        }
        return height;
    }
    double y = rect.y();
    for (std::size_t i = 0; i < visible.size(); ++i) {
        QLayoutItem* item = visible[i];
        // An item with an ideal width beyond the layout's is narrowed to it, and its height is
        // then asked for at the narrowed width.
        const int width = stretchInColumn_ ? rect.width() : std::min(item->sizeHint().width(), rect.width());
        const int height = itemHeight(item, width);
        const int x = columnTrailing_ ? rect.right() + 1 - width : rect.x();
        if (apply)
            item->setGeometry(QRect(x, static_cast<int>(std::lround(y)), width, height));
        // No gap follows the last item. Two items 20 high with a spacing of 6.5 end at 46.5, which
        // is returned as 47.
        y += height + (i + 1 < visible.size() ? columnSpacing_ : 0);
    }
    return static_cast<int>(std::ceil(y - rect.y()));
}

} // namespace qv
