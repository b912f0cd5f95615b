#include "BackingSound/SoundLayouts.h"

#include <QResizeEvent>

#include <algorithm>

namespace qv {

SoundWidthChoice::SoundWidthChoice(QWidget* wide, QWidget* narrow, QWidget* parent)
    : QWidget(parent), wide_(wide), narrow_(narrow)
{
    wide_->setParent(this);
    narrow_->setParent(this);
    narrow_->hide();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SoundWidthChoice::sizeHint() const
{
    return showsWide_ ? wide_->sizeHint() : QSize(narrow_->sizeHint().width(), narrow_->heightForWidth(width()) > 0
                                                                                      ? narrow_->heightForWidth(width())
                                                                                      : narrow_->sizeHint().height());
}

QSize SoundWidthChoice::minimumSizeHint() const
{
    return {narrow_->minimumSizeHint().width(), sizeHint().height()};
}

void SoundWidthChoice::choose(int width)
{
    const bool wide = wide_->sizeHint().width() <= width;
    if (wide != showsWide_) {
        showsWide_ = wide;
        wide_->setVisible(wide);
        narrow_->setVisible(!wide);
    }
    QWidget* shown = wide ? wide_ : narrow_;
    const int height = shown->hasHeightForWidth() ? shown->heightForWidth(width) : shown->sizeHint().height();
    // A form that may grow takes the whole width (its columns spread over it); a fixed one
    // keeps its ideal width.
    const bool grows = (shown->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag) != 0;
    shown->setGeometry(0, 0, wide && !grows ? std::min(width, wide_->sizeHint().width()) : width, height);
    if (this->height() != height) {
        setFixedHeight(height);
        updateGeometry();
    }
}

void SoundWidthChoice::resizeEvent(QResizeEvent* event)
{
    choose(event->size().width());
}

SoundBalancedRows::SoundBalancedRows(std::vector<QWidget*> cells, int minimumWidth, int spacing, int lineSpacing,
                                     QWidget* parent)
    : QWidget(parent), cells_(std::move(cells)), minimumWidth_(minimumWidth), spacing_(spacing),
      lineSpacing_(lineSpacing)
{
    for (QWidget* cell : cells_)
        cell->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int SoundBalancedRows::columnsFor(int width, int count, int minimumWidth, int spacing)
{
    if (count <= 0)
        return 1;
    const int fit = std::clamp((width + spacing) / std::max(1, minimumWidth + spacing), 1, count);
    const int rows = (count + fit - 1) / fit;
    return (count + rows - 1) / rows;
}

int SoundBalancedRows::rowHeight() const
{
    int height = 0;
    for (const QWidget* cell : cells_)
        height = std::max(height, cell->sizeHint().height());
    return height;
}

QSize SoundBalancedRows::sizeHint() const
{
    const int count = static_cast<int>(cells_.size());
    return {count * minimumWidth_ + std::max(0, count - 1) * spacing_, rowHeight()};
}

QSize SoundBalancedRows::minimumSizeHint() const
{
    return {minimumWidth_, rowHeight()};
}

int SoundBalancedRows::heightForWidth(int width) const
{
    const int count = static_cast<int>(cells_.size());
    const int columns = columnsFor(width, count, minimumWidth_, spacing_);
    const int rows = (count + columns - 1) / columns;
    return rows * rowHeight() + std::max(0, rows - 1) * lineSpacing_;
}

void SoundBalancedRows::resizeEvent(QResizeEvent*)
{
    place();
}

void SoundBalancedRows::place()
{
    const int count = static_cast<int>(cells_.size());
    columns_ = columnsFor(width(), count, minimumWidth_, spacing_);
    const int cellWidth = (width() - (columns_ - 1) * spacing_) / columns_;
    const int height = rowHeight();
    for (int at = 0; at < count; ++at) {
        const int row = at / columns_;
        const int column = at % columns_;
        cells_[static_cast<std::size_t>(at)]->setGeometry(column * (cellWidth + spacing_), row * (height + lineSpacing_),
                                                          cellWidth, height);
    }
}

} // namespace qv
