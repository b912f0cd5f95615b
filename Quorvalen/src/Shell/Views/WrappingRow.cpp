/*
 * Lays items out from left to right and wraps them onto further lines when the width runs out. One
 * function breaks sizes into lines and another turns those lines into frames; both work on plain
 * sizes and can be used without a layout. The layout measures its items afresh for each question
 * and passes the sizes on, with an invalid size standing for an item that takes no room. Sizes,
 * frames and items share the same indexes throughout.
 */
#include "Shell/Views/WrappingRow.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

WrappingRow::Lines WrappingRow::breakLines(const std::vector<QSizeF>& sizes, std::optional<double> width,
                                           double spacing, double lineSpacing)
{
    // No width means no limit, so everything stands on one line.
    const double available = width.value_or(std::numeric_limits<double>::infinity());
    Lines result;
    std::vector<std::size_t> current;
    double lineWidth = 0;
    double lineHeight = 0;
    double widest = 0;
    double height = 0;
    // Adds the line spacing from the second line on. The running width and height are left as they
    // are, so the caller resets them when another line follows.
    const auto finish = [&] {
        widest = std::max(widest, lineWidth);
        height += lineHeight + (result.lines.empty() ? 0 : lineSpacing);
        result.lines.push_back(std::move(current));
        current.clear();
    };
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        // Skipped items leave no spacing behind, and the others keep their own index.
        if (!sizes[index].isValid())
            continue;
        const double w = sizes[index].width();
        // With a spacing of 8 and a width of 120, items 60, 50 and 40 wide give two lines: 60 + 8
        // + 50 = 118 fits, and another 8 + 40 would make 166. An item wider than the room still
        // gets a line, because an empty line never wraps.
        if (!current.empty() && lineWidth + spacing + w > available) {
            finish();
            lineWidth = w;
            lineHeight = 0;
        } else if (!current.empty()) {
            lineWidth += spacing + w;
        } else {
            lineWidth = w;
        }
        lineHeight = std::max(lineHeight, sizes[index].height());
        current.push_back(index);
    }
    if (!current.empty())
        finish();
    result.size = QSizeF(widest, height);
    return result;
}

std::vector<QRectF> WrappingRow::place(const std::vector<QSizeF>& sizes, const QRectF& bounds, double spacing,
                                       double lineSpacing)
{
    // Frames of items that take no room stay empty, so the result is as long as the input.
    std::vector<QRectF> frames(sizes.size());
    double top = bounds.top();
    for (const auto& line : breakLines(sizes, bounds.width(), spacing, lineSpacing).lines) {
        double lineHeight = 0;
        for (std::size_t index : line)
            lineHeight = std::max(lineHeight, sizes[index].height());
        double x = bounds.left();
        for (std::size_t index : line) {
            const QSizeF size = sizes[index];
            // Centres the item in its line: one 20 high in a line of 30 starts 5 below the top.
            frames[index] = QRectF(QPointF(x, top + (lineHeight - size.height()) * 0.5), size);
            x += size.width() + spacing;
        }
        top += lineHeight + lineSpacing;
    }
    return frames;
}

WrappingRow::WrappingRow(double spacing, double lineSpacing, QWidget* parent)
    : QLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

WrappingRow::~WrappingRow()
{
    for (QLayoutItem* item : items_)
        delete item;
}

void WrappingRow::addItem(QLayoutItem* item)
{
    items_.push_back(item);
}

QLayoutItem* WrappingRow::itemAt(int index) const
{
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* WrappingRow::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    // The item now belongs to the caller, as the destructor deletes only what is still in the
    // list.
    items_.erase(items_.begin() + index);
    return item;
}

namespace {

// A widget added to a row that is already on screen stays hidden until Qt shows it on the
// next turn of the event loop; it is no hidden child, and a row fitted to its lines before
// then must already make room for it. Only a widget hidden on purpose takes no room.
bool takesNoRoom(const QLayoutItem& item)
{
    const QWidget* widget = item.widget();
    if (widget == nullptr)
        return item.isEmpty();
    // A widget that is a window of its own never takes room here; one hidden on purpose still does
    // if its size policy retains its size.
    return widget->isWindow()
           || (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)
               && !widget->sizePolicy().retainSizeWhenHidden());
}

// The item's ideal size, asked of a widget itself: a layout item reports none for a widget
// that is still waiting to be shown.
QSizeF idealSize(const QLayoutItem& item)
{
    const QWidget* widget = item.widget();
    if (widget == nullptr)
        return QSizeF(item.sizeHint());
    // The order settles conflicts: a hint of 80 with a minimum hint of 100 and a maximum of 90
    // gives 90, and an explicit minimum, applied last, wins over the maximum.
    return QSizeF(widget->sizeHint()
                      .expandedTo(widget->minimumSizeHint())
                      .boundedTo(widget->maximumSize())
                      .expandedTo(widget->minimumSize()));
}

} // namespace

// Swaps the widget in place, so the neighbours keep their order. The old layout item is handed to
// the caller, who must delete it; the old widget itself is neither hidden nor deleted. Null means
// that the widget was not in the row, and then nothing has changed.
QLayoutItem* WrappingRow::replaceChild(QWidget& from, QWidget& to)
{
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [&](QLayoutItem* item) { return item->widget() == &from; });
    if (found == items_.end())
        return nullptr;
    QLayoutItem* previous = *found;
    // Gives the new widget the row's parent and takes it out of any layout it was in.
    addChildWidget(&to);
    *found = new QWidgetItem(&to);
    (*found)->setAlignment(previous->alignment());
    // Drops the sizes Qt has cached, so that the row is measured with the new widget.
    invalidate();
    return previous;
}

std::vector<QSizeF> WrappingRow::idealSizes() const
{
    std::vector<QSizeF> sizes;
    for (const QLayoutItem* item : items_)
        sizes.emplace_back(takesNoRoom(*item) ? QSizeF() : idealSize(*item));
    return sizes;
}

QSize WrappingRow::sizeHint() const
{
    const QSizeF size = breakLines(idealSizes(), std::nullopt, spacing_, lineSpacing_).size;
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

QSize WrappingRow::minimumSize() const
{
    // The row can be as narrow as its widest item, and its height is then taken at that width:
    // items 60, 50 and 40 wide need three lines at 60.
    QSize widest;
    for (const QSizeF& size : idealSizes())
        widest = widest.expandedTo(QSize(static_cast<int>(std::ceil(size.width())), 0));
    return {widest.width(), heightForWidth(widest.width())};
}

int WrappingRow::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(breakLines(idealSizes(), width, spacing_, lineSpacing_).size.height()));
}

void WrappingRow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const std::vector<QRectF> frames = place(idealSizes(), QRectF(rect), spacing_, lineSpacing_);
    // Items that take no room are left untouched rather than given their empty frame.
    for (std::size_t index = 0; index < items_.size(); ++index)
        if (!takesNoRoom(*items_[index]))
            items_[index]->setGeometry(frames[index].toRect());
}

} // namespace qv
