/*
 * Lines up widgets from left to right so that their first text baselines meet. Each entry pairs a
 * layout item with a function that gives its baseline at a certain size. `place` turns a list of
 * sizes into top offsets and a height, and the size hint, the reported baseline and the final
 * geometry all rest on it.
 */
#include "Shell/Views/FirstBaselineRow.h"

#include "QuorvalenDesign/BrandMusicText.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace qv {

FirstBaselineRow::FirstBaselineRow(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

// The row owns its layout items; the widgets belong to their parent widget.
FirstBaselineRow::~FirstBaselineRow()
{
    for (const Entry& entry : entries_)
        delete entry.item;
}

void FirstBaselineRow::addWidget(QWidget* widget, Baseline baseline)
{
    addChildWidget(widget);
    entries_.push_back({new QWidgetItem(widget), std::move(baseline)});
    invalidate();
}

// A height of 30 without margins, with a font height of 20 and an ascent of 16, gives 5 + 16 = 21.
double FirstBaselineRow::centredTextBaseline(const QWidget& label, const QSize& size)
{
    const QFontMetricsF metrics(label.font());
    const QMargins margins = label.contentsMargins();
    const double inner = size.height() - margins.top() - margins.bottom();
    return margins.top() + (inner - metrics.height()) / 2 + metrics.ascent();
}

// The cast is unchecked: `label` must be a BrandMusicLabel, or the behaviour is undefined.
double FirstBaselineRow::musicTextBaseline(const QWidget& label, const QSize& size)
{
    return static_cast<const BrandMusicLabel&>(label).firstBaseline(size);
}

void FirstBaselineRow::addItem(QLayoutItem* item)
{
    // Only widgets with a baseline stand in the row; anything else sits at its top.
    entries_.push_back({item, [](const QWidget&, const QSize&) { return 0.0; }});
    invalidate();
}

int FirstBaselineRow::count() const
{
    return static_cast<int>(entries_.size());
}

QLayoutItem* FirstBaselineRow::itemAt(int index) const
{
    return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)].item : nullptr;
}

// The caller takes over the returned item, since the destructor no longer sees it.
QLayoutItem* FirstBaselineRow::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
    entries_.erase(entries_.begin() + index);
    invalidate();
    return item;
}

// Needs one size per entry, in the same order. Baselines 12 and 20 give tops 8 and 0; with heights
// 16 and 26 the row is max(24, 26) = 26 high.
FirstBaselineRow::Placement FirstBaselineRow::place(const std::vector<QSize>& sizes) const
{
    std::vector<double> baselines;
    double deepest = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        QWidget* widget = entries_[i].item->widget();
        baselines.push_back(widget ? entries_[i].baseline(*widget, sizes[i]) : 0.0);
        deepest = std::max(deepest, baselines.back());
    }
    Placement placement;
    placement.baseline = deepest;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        placement.tops.push_back(deepest - baselines[i]);
        placement.height = std::max(placement.height, placement.tops.back() + sizes[i].height());
    }
    return placement;
}

// Measured from the row's top edge at the hinted sizes, so `setGeometry` may arrive at another
// baseline if the last widget is narrowed.
double FirstBaselineRow::firstBaseline() const
{
    std::vector<QSize> hints;
    for (const Entry& entry : entries_)
        hints.push_back(entry.item->sizeHint());
    return contentsMargins().top() + place(hints).baseline;
}

QSize FirstBaselineRow::sizeHint() const
{
    int width = 0;
    std::vector<QSize> hints;
    for (const Entry& entry : entries_) {
        hints.push_back(entry.item->sizeHint());
        width += hints.back().width();
    }
    width += spacing_ * std::max(count() - 1, 0);
    const QMargins margins = contentsMargins();
    // Rounded up so that a fractional height is not cut off.
    return {width + margins.left() + margins.right(),
            static_cast<int>(std::ceil(place(hints).height)) + margins.top() + margins.bottom()};
}

// A minimum width of 0 lets a parent squeeze the row below its hint.
QSize FirstBaselineRow::minimumSize() const
{
    return {0, sizeHint().height()};
}

void FirstBaselineRow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    // Widths first: a text that shrinks to fit draws, and so stands, at the width it is given.
    std::vector<QSize> sizes;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const QSize hint = entries_[i].item->sizeHint();
        sizes.push_back(hint);
    }
    int used = spacing_ * std::max(count() - 1, 0);
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
        used += sizes[i].width();
    // Only the last entry gives way: 200 wide with spacing 10 and hints of 80 and 150 leaves it
    // 200 - 90 = 110. It is not stretched past its hint or taken below 0.
    if (!sizes.empty())
        sizes.back().setWidth(std::clamp(inner.width() - used, 0, sizes.back().width()));
    const Placement placement = place(sizes);
    int x = inner.left();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const int top = inner.top() + static_cast<int>(std::lround(placement.tops[i]));
        entries_[i].item->setGeometry(QRect(QPoint(x, top), sizes[i]));
        x += sizes[i].width() + spacing_;
    }
}

} // namespace qv
