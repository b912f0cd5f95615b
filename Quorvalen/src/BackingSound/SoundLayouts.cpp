#include "BackingSound/SoundLayouts.h"

#include "BackingWidgets/LayoutContainer.h"

#include <QResizeEvent>

#include <algorithm>

namespace qv {

SoundWidthChoice::SoundWidthChoice(QWidget* wide, QWidget* narrow, std::optional<int> wideIdealWidth,
                                   QWidget* parent)
    : QWidget(parent), wide_(wide), narrow_(narrow), wideIdealWidth_(wideIdealWidth)
{
    wide_->setParent(this);
    narrow_->setParent(this);
    narrow_->hide();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SoundWidthChoice::sizeHint() const
{
    // The wide form's width while the narrow one shows, so that a window sized from its
    // content grows until the wide one fits.
    if (showsWide_)
        return wide_->sizeHint();
    const int height = narrow_->heightForWidth(width());
    return {std::max(narrow_->sizeHint().width(), wideIdealWidth()),
            height > 0 ? height : narrow_->sizeHint().height()};
}

QSize SoundWidthChoice::minimumSizeHint() const
{
    return {narrow_->minimumSizeHint().width(), sizeHint().height()};
}

int SoundWidthChoice::wideIdealWidth() const
{
    return wideIdealWidth_.value_or(wide_->sizeHint().width());
}

void SoundWidthChoice::choose(int width)
{
    const bool wide = wideIdealWidth() <= width;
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
    shown->setGeometry(0, 0, wide && !grows ? std::min(width, wideIdealWidth()) : width, height);
    if (this->height() != height) {
        setFixedHeight(height);
        updateGeometry();
    }
}

void SoundWidthChoice::resizeEvent(QResizeEvent* event)
{
    choose(event->size().width());
}

QWidget* arrangedCells(LayoutContainer* layout, const std::vector<QWidget*>& cells)
{
    auto* holder = new QWidget;
    holder->setLayout(layout);
    for (QWidget* cell : cells)
        layout->addWidget(cell);
    return holder;
}

} // namespace qv
