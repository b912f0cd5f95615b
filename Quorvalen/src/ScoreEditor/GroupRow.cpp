#include "ScoreEditor/GroupRow.h"

#include "PedalWindow/WrappingRow.h"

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
    group->setParent(this);
    groups_.push_back(group);
    updateGeometry();
}

std::vector<QSizeF> GroupRow::groupSizes() const
{
    std::vector<QSizeF> sizes;
    for (const QWidget* group : groups_)
        sizes.push_back(group->isHidden() ? QSizeF(0, 0) : QSizeF(group->sizeHint()));
    return sizes;
}

int GroupRow::heightForWidth(int width) const
{
    const auto placement = WrappingRow{spacing_, lineSpacing_}.place(groupSizes(), width);
    return static_cast<int>(std::ceil(placement.size.height()));
}

QSize GroupRow::sizeHint() const
{
    const auto placement = WrappingRow{spacing_, lineSpacing_}.place(groupSizes(), 1e6);
    return placement.size.toSize();
}

QSize GroupRow::minimumSizeHint() const
{
    int width = 0;
    for (const QWidget* group : groups_)
        width = std::max(width, group->sizeHint().width());
    return {width, heightForWidth(width)};
}

void GroupRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeGroups();
}

void GroupRow::placeGroups()
{
    const auto placement = WrappingRow{spacing_, lineSpacing_}.place(groupSizes(), width());
    for (std::size_t index = 0; index < groups_.size(); ++index)
        groups_[index]->setGeometry(placement.frames[index].toRect());
}

bool GroupRow::event(QEvent* event)
{
    // A group that grows or shrinks (a second delete button, a longer status) moves the others.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeGroups();
    }
    return QWidget::event(event);
}

} // namespace qv
