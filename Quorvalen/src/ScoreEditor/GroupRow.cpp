/*
 * Arranges child widgets without a QLayout. groupSizes measures the groups, WrappingRow turns
 * those sizes into lines and frames, and the size queries and placeGroups use the same list and
 * spacings, so the height reported for a width matches the arrangement made at that width.
 */
#include "ScoreEditor/GroupRow.h"

#include "Shell/Views/WrappingRow.h"

#include <QEvent>

#include <cmath>

namespace qv {

GroupRow::GroupRow(double spacing, double lineSpacing, QWidget* parent)
    : QWidget(parent), spacing_(spacing), lineSpacing_(lineSpacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void GroupRow::addGroup(QWidget* group)
{
    // The row becomes the group's parent and so deletes it; groups_ only keeps the order of
    // placing.
    group->setParent(this);
    groups_.push_back(group);
    updateGeometry();
}

std::vector<QSizeF> GroupRow::groupSizes() const
{
    std::vector<QSizeF> sizes;
    for (const QWidget* group : groups_) {
        // As a layout measures a widget: its hint within its smallest and largest size.
        const QSize hint = group->sizeHint()
                               .expandedTo(group->minimumSize())
                               .boundedTo(group->maximumSize())
                               .expandedTo({0, 0});
        // A hidden group leaves an invalid size instead of being skipped, so sizes and frames keep
        // the indexes of groups_. Hints were raised to at least zero above, which leaves hidden
        // groups as the only invalid entries.
        sizes.push_back(group->isHidden() ? QSizeF() : QSizeF(hint));
    }
    return sizes;
}

int GroupRow::heightForWidth(int width) const
{
    const auto lines = WrappingRow::breakLines(groupSizes(), width, spacing_, lineSpacing_);
    return static_cast<int>(std::ceil(lines.size.height()));
}

QSize GroupRow::sizeHint() const
{
    const QSizeF size = WrappingRow::breakLines(groupSizes(), std::nullopt, spacing_, lineSpacing_).size;
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

QSize GroupRow::minimumSizeHint() const
{
    // No group can be split, so the widest visible one sets the limit: widths of 80.2 and 120.5
    // give 121, with the height the lines need at that width.
    int width = 0;
    for (const QSizeF& size : groupSizes())
        if (size.isValid())
            width = std::max(width, static_cast<int>(std::ceil(size.width())));
    return {width, heightForWidth(width)};
}

void GroupRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeGroups();
}

void GroupRow::placeGroups()
{
    const auto frames = WrappingRow::place(groupSizes(), QRectF(rect()), spacing_, lineSpacing_);
    for (std::size_t index = 0; index < groups_.size(); ++index)
        if (!groups_[index]->isHidden())
            groups_[index]->setGeometry(frames[index].toRect());
}

bool GroupRow::event(QEvent* event)
{
    // A group that grows or shrinks (a second delete button, a longer status) moves the others.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // Placing again here matters when the row's own size stays the same, since no resize event
        // would then follow.
        placeGroups();
    }
    return QWidget::event(event);
}

} // namespace qv
