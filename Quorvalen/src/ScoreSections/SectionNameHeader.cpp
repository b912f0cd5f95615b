/*
 * Lays out a name row and an optional delete button side by side, or stacked when the width runs
 * short, and paints the small colour bar. The constructor starts side by side; each resize
 * compares the new width with what the row needs and calls arrange() only when the answer flips.
 * stacked_ records the arrangement the layout currently holds.
 */
#include "ScoreSections/SectionNameHeader.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace qv {

namespace {

// The spacing either side of the gap and the gap's least width of the side by side row.
constexpr int rowSpacing = 14;
constexpr int leastGap = 8;

// A widget's ideal size, or its fixed size when it has no layout to tell.
QSize idealSize(const QWidget& widget)
{
    return widget.sizeHint().expandedTo(widget.minimumSize());
}

} // namespace

SectionNameHeader::SectionNameHeader(QWidget* nameRow, QWidget* remove, QWidget* parent)
    : QWidget(parent), nameRow_(nameRow), remove_(remove)
{
    // Both widgets become children of the header, so Qt deletes them with it.
    nameRow_->setParent(this);
    if (remove_ != nullptr)
        remove_->setParent(this);
    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    // The layout must not impose its own minimum, which side by side would be the wide one;
    // minimumSizeHint() reports the stacked width instead.
    layout_->setSizeConstraint(QLayout::SetNoConstraint);
    arrange(false);
}

QSize SectionNameHeader::minimumSizeHint() const
{
    const QSize name = idealSize(*nameRow_);
    if (remove_ == nullptr)
        return name;
    const QSize remove = idealSize(*remove_);
    return {std::max(name.width(), remove.width()), std::max(name.height(), remove.height())};
}

void SectionNameHeader::arrange(bool stacked)
{
    stacked_ = stacked;
    // Taking an item out and deleting it frees the layout's entry or the spacer, not the widget,
    // so both widgets can be added again.
    while (QLayoutItem* item = layout_->takeAt(0))
        delete item;
    if (stacked) {
        layout_->setDirection(QBoxLayout::TopToBottom);
        layout_->setSpacing(10);
        layout_->addWidget(nameRow_, 0, Qt::AlignLeft);
        if (remove_ != nullptr)
            layout_->addWidget(remove_, 0, Qt::AlignLeft);
        return;
    }
    layout_->setDirection(QBoxLayout::LeftToRight);
    layout_->setSpacing(0);
    layout_->addWidget(nameRow_, 0, Qt::AlignVCenter);
    // The spacer alone carries the whole 14 + 8 + 14 = 36 points, hence the layout spacing of 0,
    // and it expands to push the button to the trailing edge.
    layout_->addSpacerItem(
        new QSpacerItem(rowSpacing * 2 + leastGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    if (remove_ != nullptr)
        layout_->addWidget(remove_, 0, Qt::AlignVCenter);
}

void SectionNameHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (remove_ == nullptr)
        return;
    // A name row of 200 and a button of 80 need 200 + 28 + 8 + 80 = 316: a width of 316 stays side
    // by side, 315 stacks.
    const int sideBySide =
        idealSize(*nameRow_).width() + rowSpacing * 2 + leastGap + idealSize(*remove_).width();
    if (const bool stacked = event->size().width() < sideBySide; stacked != stacked_)
        arrange(stacked);
}

SectionColourBar::SectionColourBar(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour)
{
    setFixedSize(5, 30);
    // The section's colour beside its name, which says it.
    markAsDecorative(*this);
}

void SectionColourBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    p.drawPath(continuousRoundedRect(QRectF(rect()), 2));
}

} // namespace qv
