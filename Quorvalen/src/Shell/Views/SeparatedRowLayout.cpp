/*
 * Breaks a row of items into lines and places them with a thin rule between neighbours. The line
 * breaking works on sizes alone; the layout feeds it the hints of its even children and uses the
 * result for its size hint, its height at a width and the placement, so these agree. The odd
 * children are the rules, and the layout deletes the items it still holds when it goes.
 */
#include "Shell/Views/SeparatedRowLayout.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qv {

SeparatedLines separatedRowLines(const std::vector<QSizeF>& itemSizes, double maximumWidth, double spacing,
                                 double lineSpacing, double ruleHeight)
{
    SeparatedLines result;
    if (itemSizes.empty())
        return result;
    std::vector<std::size_t> line;
    double lineWidth = 0;
    double lineHeight = 0;
    // The gap is added from the second line on: three lines of 20 with a lineSpacing of 6 make 20
    // + 26 + 26 = 72. The vector is cleared because a moved-from one has no promised content.
    const auto close = [&] {
        if (!result.lines.empty())
            result.height += lineSpacing;
        result.lines.push_back(std::move(line));
        result.width = std::max(result.width, lineWidth);
        result.height += lineHeight;
        line.clear();
        lineWidth = 0;
        lineHeight = 0;
    };
    for (std::size_t item = 0; item < itemSizes.size(); ++item) {
        const QSizeF size = itemSizes[item];
        const double gap = 2 * spacing + SeparatedRowLayout::ruleWidth;
        // With a spacing of 8 the gap is 17, so items 50 and 40 wide need 107 and break at a
        // maximum of 100. Testing for an empty line lets an item that is too wide stand alone,
        // with no empty line before it.
        if (!line.empty() && lineWidth + gap + size.width() > maximumWidth)
            close();
        lineWidth = line.empty() ? size.width() : lineWidth + gap + size.width();
        lineHeight = std::max({lineHeight, size.height(), ruleHeight});
        line.push_back(item);
    }
    close();
    return result;
}

SeparatedRowLayout::SeparatedRowLayout(double spacing, double lineSpacing, double ruleHeight, bool topAligned,
                                       QWidget* parent)
    : QLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing), ruleHeight_(ruleHeight),
      topAligned_(topAligned)
{
    setContentsMargins(0, 0, 0, 0);
}

SeparatedRowLayout::~SeparatedRowLayout()
{
    for (QLayoutItem* child : children_)
        delete child;
}

void SeparatedRowLayout::addItem(QLayoutItem* item)
{
    children_.push_back(item);
}

QLayoutItem* SeparatedRowLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* SeparatedRowLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = children_[static_cast<std::size_t>(index)];
    // The caller now owns the item. Children behind it move up by one, which swaps items and rules
    // there until a neighbour is taken too.
    children_.erase(children_.begin() + index);
    return item;
}

QSizeF SeparatedRowLayout::idealSize(std::size_t child) const
{
    return children_[child]->sizeHint();
}

SeparatedLines SeparatedRowLayout::lines(double maximumWidth) const
{
    std::vector<QSizeF> sizes;
    for (std::size_t child = 0; child < children_.size(); child += 2)
        sizes.push_back(idealSize(child));
    return separatedRowLines(sizes, maximumWidth, spacing_, lineSpacing_, ruleHeight_);
}

QSize SeparatedRowLayout::sizeHint() const
{
    // Nothing exceeds an infinite width, so the hint is that of one unbroken line.
    const auto all = lines(std::numeric_limits<double>::infinity());
    return {static_cast<int>(std::ceil(all.width)), static_cast<int>(std::ceil(all.height))};
}

int SeparatedRowLayout::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(lines(width).height));
}

void SeparatedRowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const auto computed = lines(rect.width());
    std::set<std::size_t> placedRules;
    double y = rect.y();
    const auto place = [](QLayoutItem* item, double x, double top, double width, double height) {
        item->setGeometry(QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top)),
                                static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))));
    };
    for (const auto& line : computed.lines) {
        // The computed lines carry only a total height, so each line's own is found again by the
        // same rule.
        double lineHeight = ruleHeight_;
        for (std::size_t item : line)
            lineHeight = std::max(lineHeight, idealSize(2 * item).height());
        double x = rect.x();
        const double ruleTop = y + (lineHeight - ruleHeight_) / 2;
        for (std::size_t index = 0; index < line.size(); ++index) {
            const std::size_t child = 2 * line[index];
            if (index > 0) {
                x += spacing_;
                // Item 2 is child 4, so the rule on its left is child 3.
                place(children_[child - 1], x, ruleTop, ruleWidth, ruleHeight_);
                placedRules.insert(child - 1);
                x += ruleWidth + spacing_;
            }
            const QSizeF size = idealSize(child);
            place(children_[child], x, topAligned_ ? y : y + (lineHeight - size.height()) / 2, size.width(),
                  size.height());
            x += size.width();
        }
        y += lineHeight + lineSpacing_;
    }
    // A rule left out above may still have its place from a wider layout, so it is shrunk here.
    for (std::size_t rule = 1; rule < children_.size(); rule += 2)
        if (!placedRules.contains(rule))
            children_[rule]->setGeometry(QRect(rect.topLeft(), QSize(0, 0)));
}

} // namespace qv
