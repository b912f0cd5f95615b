/*
 * Shows a row of buttons in which the one whose option equals the segment's selection is drawn as
 * chosen. A click only emits selected with the cell's option; the mark moves when the owner
 * answers with setSelection, which repaints the cells and reports a changed value to assistive
 * tools. No cell stores whether it is chosen: it compares its option with the segment's value when
 * asked.
 */
#include "QuorvalenDesign/BrandSegment.h"

#include "Painting.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"
#include "QuorvalenDesign/BrandMusicText.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>
#include <utility>

namespace qv {

namespace {

constexpr double cellPadding = 12;
constexpr int cellHeight = 26;
constexpr int wellPadding = 2;

} // namespace

BrandSegmentCell::BrandSegmentCell(BrandSegment& segment, QVariant option, const QString& title)
    : QAbstractButton(&segment), segment_(segment), option_(std::move(option))
{
    setText(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, &segment_, [this] { emit segment_.selected(option_); });
}

bool BrandSegmentCell::isChosen() const
{
    return segment_.selection() == option_;
}

QSize BrandSegmentCell::sizeHint() const
{
    // The padding matches the inset in paintEvent. A title 40.3 wide gives 40.3 + 24 = 64.3,
    // rounded up to 65 so that the text still fits.
    const double width = BrandMusicText::size(text(), BrandType::control()).width() + 2 * cellPadding;
    return {static_cast<int>(std::ceil(width)), cellHeight};
}

void BrandSegmentCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1 : 0.4);
    const bool chosen = isChosen();
    if (chosen) {
        paintRoundedFrame(p, QRectF(rect()), 4, BrandColor::accent().color(this, 0.22), Qt::transparent, 0,
                          CornerStyle::continuous);
    }
    p.setPen(chosen ? BrandColor::text().color(this) : BrandColor::textSecondary().color(this));
    BrandMusicText::Options options;
    options.alignment = Qt::AlignCenter;
    BrandMusicText::draw(p, QRectF(rect()).adjusted(cellPadding, 0, -cellPadding, 0), text(),
                         BrandType::control(), options);
}

BrandSegment::BrandSegment(const QString& label, const std::vector<Option>& options, QVariant selection,
                           QWidget* parent)
    : QWidget(parent), selection_(std::move(selection))
{
    if (!label.isEmpty()) {
        setAccessibleName(label);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(wellPadding, wellPadding, wellPadding, wellPadding);
    layout->setSpacing(0);
    for (const Option& option : options) {
        auto* cell = new BrandSegmentCell(*this, option.value, option.title);
        cells_.push_back(cell);
        layout->addWidget(cell);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Ignored takes the titles' widths out of the layout, so equal stretch shares the row evenly:
// three cells in a segment 304 wide get (304 - 4) / 3 = 100 each. The cast relies on the
// constructor having installed a QHBoxLayout.
void BrandSegment::fillWidth()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = static_cast<QHBoxLayout*>(layout());
    for (BrandSegmentCell* cell : cells_) {
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->setStretchFactor(cell, 1);
    }
}

void BrandSegment::setSelection(const QVariant& selection)
{
    const bool changed = selection != selection_;
    // Stored before the loop and the event, since painting and accessibleValue read it through
    // isChosen.
    selection_ = selection;
    for (BrandSegmentCell* cell : cells_) {
        announceSelectedChange(*cell);
        cell->update();
    }
    // Setting the same value again still refreshes the cells but sends no value event.
    if (changed) {
        QAccessibleValueChangeEvent event(this, accessibleValue());
        QAccessible::updateAccessibility(&event);
    }
}

// Speaks for the first matching cell; a selection that matches no option gives an empty string.
QString BrandSegment::accessibleValue() const
{
    for (const BrandSegmentCell* cell : cells_) {
        if (cell->isChosen()) {
            return spokenValues_ ? spokenValues_(cell->option()) : cell->text();
        }
    }
    return {};
}

void BrandSegment::setSpokenValues(std::function<QString(const QVariant&)> spoken)
{
    spokenValues_ = std::move(spoken);
}

// Asks about the options at the time of the call, so call it again when availability changes.
// isEnabled must hold a function, whereas setOptionsHelp accepts an empty one, which clears the
// texts.
void BrandSegment::setOptionsEnabled(const std::function<bool(const QVariant&)>& isEnabled)
{
    for (BrandSegmentCell* cell : cells_) {
        cell->setEnabled(isEnabled(cell->option()));
    }
}

void BrandSegment::setOptionsHelp(const std::function<QString(const QVariant&)>& help)
{
    for (BrandSegmentCell* cell : cells_) {
        const QString text = help ? help(cell->option()) : QString();
        cell->setToolTip(text);
        cell->setAccessibleName(text);
    }
}

// Two cells 65 and 50 wide give 4 + 115 = 119, by 26 + 4 = 30.
QSize BrandSegment::sizeHint() const
{
    int width = 2 * wellPadding;
    for (const BrandSegmentCell* cell : cells_) {
        width += cell->sizeHint().width();
    }
    return {width, cellHeight + 2 * wellPadding};
}

void BrandSegment::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintRoundedFrame(p, QRectF(rect()), BrandMetrics::radiusControl, BrandColor::well().color(this),
                      BrandColor::line().color(this), 1, CornerStyle::continuous);
}

} // namespace qv
