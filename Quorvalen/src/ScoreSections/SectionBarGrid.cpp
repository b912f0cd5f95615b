/*
 * Lays out a block's bars four to a row as small tablature cells, each with a context menu for
 * moving the section's borders. The grid computes the fingering once and gives each cell a
 * finished look to paint, plus a function that lists its commands. Choosing a command, or clicking
 * the dashed cell, passes an operation on SongFormState to the `change` callback; the grid never
 * alters the state directly.
 */
#include "ScoreSections/SectionBarGrid.h"

#include "Accessibility/AccessibleFactory.h"
#include "Notation/EngravingInk.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

namespace {

constexpr int barCellHeight = 64;

// The dashed cell that adds the bar after the section's last one.
class AddBarCell : public QAbstractButton {
public:
    explicit AddBarCell(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedHeight(barCellHeight);
        setFocusPolicy(Qt::TabFocus);
        setToolTip(localized("scores.sections.addbar"));
        setAccessibleName(localized("scores.sections.addbar"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen dashed(BrandColor::textTertiary().color(this, 0.35), 1);
        dashed.setDashPattern({3, 3});
        p.setPen(dashed);
        // The half-pixel insets keep the one-pixel outline inside the widget and sharp. The other
        // 2 on the left and right match the padding of the bar cells.
        p.drawPath(continuousRoundedRect(QRectF(rect()).adjusted(2.5, 0.5, -2.5, -0.5), 3));
        Symbols::paint(p, "plus", QRectF(rect()).center(), 13, BrandColor::textSecondary().color(this),
                       QFont::Bold);
    }
};

// One element named by its bar; its menu action opens the cell's context menu.
class BarCellAccessible : public QAccessibleWidget {
public:
    explicit BarCellAccessible(SectionBarCell* cell) : QAccessibleWidget(cell) {}

    QStringList actionNames() const override { return {showMenuAction()}; }

    void doAction(const QString& name) override
    {
        if (name != showMenuAction())
            return;
        // The cast holds because the constructor accepts nothing but a SectionBarCell. With no
        // pointer position to go by, the menu opens at the cell's centre.
        auto* cell = static_cast<SectionBarCell*>(widget());
        cell->showCommands(cell->mapToGlobal(cell->rect().center()));
    }
};

} // namespace

// `commands` is kept as a function and called whenever the menu opens, so the list is built at
// that moment and not with the cell.
SectionBarCell::SectionBarCell(Look look, std::function<std::vector<BarCommand>()> commands, QWidget* parent)
    : QWidget(parent), look_(std::move(look)), commands_(std::move(commands))
{
    installAccessibleFactory<SectionBarCell, BarCellAccessible>();
    setFixedHeight(barCellHeight);
    setMinimumWidth(10);
    setAccessibleName(localizedFormat("scores.sections.a11y.measure", {look_.bar}));
}

void SectionBarCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EngravingInk& ink = EngravingInk::screen();
    // Two points of padding on each side, then the paper.
    const QRectF paper = QRectF(rect()).adjusted(2, 0, -2, 0);
    const QPainterPath back = continuousRoundedRect(paper, 3);
    p.fillPath(back, ink.paper);
    // String lines and marks are drawn relative to the paper's corner. The restore below returns
    // to widget coordinates, which the ending tag and bar number expect.
    p.save();
    p.translate(paper.topLeft());
    const double w = paper.width();
    const double h = paper.height();
    // At least one line is drawn even with zero strings. This also keeps the clamp below valid, as
    // its upper bound n - 1 must not fall under 0.
    const std::int64_t n = std::max<std::int64_t>(look_.strings, 1);
    // Leaves 14 above the first line for the tag and bar number, and 8 below the last. At height
    // 64 with six strings the spacing is (64 - 22) / 5 = 8.4, so lines lie from 14 to 56. The
    // inner max avoids dividing by zero for a single string.
    const double spacing = (h - 14 - 8) / static_cast<double>(std::max<std::int64_t>(n - 1, 1));
    p.setPen(QPen(QColor::fromRgbF(0.55f, 0.55f, 0.55f), 1));
    for (std::int64_t i = 0; i < n; ++i) {
        const double y = 14 + static_cast<double>(i) * spacing;
        p.drawLine(QPointF(10, y), QPointF(w - 10, y));
    }
    const QFont digits = BrandType::monospacedDigits(BrandType::font(10, QFont::DemiBold));
    p.setFont(digits);
    const QFontMetricsF metrics(digits);
    for (const SectionBarCells::Mark& mark : look_.marks) {
        // Fraction 0 lands at 14 and fraction 1 at w - 14, inside the string lines, which run from
        // 10 to w - 10. For a width of 100, fraction 0.5 gives x = 50.
        const double x = mark.fraction * (w - 28) + 14;
        // String 0 is the top line; an index outside the range is drawn on the nearest outer line.
        const double y = 14 + static_cast<double>(std::clamp<std::int64_t>(mark.string, 0, n - 1)) * spacing;
        const double tw = metrics.horizontalAdvance(mark.text);
        const double th = metrics.height();
        // A patch of paper colour interrupts the string line behind the number, so it must be
        // painted before the text.
        p.fillRect(QRectF(x - 1, y - th / 2, tw + 2, th), ink.paper);
        p.setPen(ink.primary);
        p.drawText(QRectF(x, y - th / 2, tw + 2, th), Qt::AlignLeft | Qt::AlignVCenter, mark.text);
    }
    p.restore();
    if (look_.endingTag) {
        p.setFont(BrandType::font(9, QFont::ExtraBold));
        p.setPen(BrandColor::music().color(this));
        p.drawText(QRectF(paper.left() + 6, 2, paper.width(), 14), Qt::AlignLeft | Qt::AlignTop,
                   *look_.endingTag);
    }
    p.setFont(BrandType::monospacedDigits(BrandType::font(8, QFont::Normal)));
    p.setPen(QColor::fromRgbF(0.45f, 0.45f, 0.45f));
    p.drawText(QRectF(paper.left(), 2, paper.width() - 6, 14), Qt::AlignRight | Qt::AlignTop,
               localizedFormat("%lld", {look_.bar}));
}

void SectionBarCell::contextMenuEvent(QContextMenuEvent* event)
{
    showCommands(event->globalPos());
}

void SectionBarCell::showCommands(QPoint globalPos)
{
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const BarCommand& command : commands_()) {
        QAction* action = menu->addAction(command.title);
        action->setEnabled(command.enabled);
        // `perform` is copied into the connection because the command list is gone by the time an
        // action is triggered.
        connect(action, &QAction::triggered, this, [perform = command.perform] { perform(); });
    }
    menu->popup(globalPos);
}

SectionBarGrid::SectionBarGrid(SongFormState& state, const SongFormState::Block& block,
                               std::function<void(const std::function<bool(SongFormState&)>&)> change,
                               QWidget* parent)
    : QWidget(parent), state_(state), block_(block), change_(std::move(change))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(6);
    // Equal stretch on all four columns keeps the bars of a short last row as narrow as those
    // above.
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    const Score& score = state_.score();
    // One fingering for the whole score; each cell picks its own bar's notes.
    const auto fretted = SectionBarCells::frettedNotes(score);
    const auto strings = static_cast<std::int64_t>(score.tuning().strings.size());
    const std::int64_t count = state_.measureCount();
    int index = 0;
    // Both ends of the range are included. With bars 5 to 10, bar 9 has index 4 and goes to row 1,
    // column 0. After the loop `index` is the next free slot, which the add cell takes.
    for (std::int64_t bar = block_.measures.first; bar <= block_.measures.last; ++bar, ++index) {
        SectionBarCell::Look look{bar, strings, SectionBarCells::marksOfBar(score, fretted, bar),
                                  std::nullopt};
        if (block_.label)
            look.endingTag = SectionBarCells::endingTag(state_.sections(), *block_.label, bar, count);
        auto* cell = new SectionBarCell(
            std::move(look), [this, bar] { return commandsFor(bar); }, this);
        cells_.push_back(cell);
        grid->addWidget(cell, index / 4, index % 4);
    }
    // Offered only for a labelled section that still has a bar of the score after it. In a 12-bar
    // score, a section over bars 5 to 8 gets the cell, and a click calls endHere(9); a section
    // ending at bar 12 gets none.
    if (block_.label && block_.measures.last < count) {
        addBar_ = new AddBarCell(this);
        const std::int64_t next = block_.measures.last + 1;
        connect(addBar_, &QAbstractButton::clicked, this,
                [this, next] { change_([next](SongFormState& s) { return s.endHere(next); }); });
        grid->addWidget(addBar_, index / 4, index % 4);
    }
}

// An unlabelled block offers only a new section starting at the bar. A labelled one offers to
// start or end there, with the move that would change nothing disabled: in bars 5 to 8, bar 5
// cannot become the start and bar 8 cannot become the end. A one-bar section has both disabled.
std::vector<BarCommand> SectionBarGrid::commandsFor(std::int64_t bar) const
{
    // Wraps an operation so that it goes through change_ when performed. The result captures this
    // grid, so the commands must not be run after it is destroyed.
    auto run = [this](std::function<bool(SongFormState&)> operation) {
        return [this, operation = std::move(operation)] { change_(operation); };
    };
    if (!block_.label) {
        return {{localizedFormat("scores.sections.newHere", {bar}), true,
                 run([bar](SongFormState& s) { return s.newSectionHere(bar); })}};
    }
    return {{localizedFormat("scores.sections.startHere", {bar}), bar != block_.measures.first,
             run([bar](SongFormState& s) { return s.startHere(bar); })},
            {localizedFormat("scores.sections.endHere", {bar}), bar != block_.measures.last,
             run([bar](SongFormState& s) { return s.endHere(bar); })}};
}

} // namespace qv
