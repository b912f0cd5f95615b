/*
 * Presents the painted chart grid to assistive technology as separate elements, although the grid
 * is a single widget. An element is identified by a pair of numbers, its key, and asks the grid
 * for its text, state and rectangle whenever it is queried. ChartGridAccessible lists the keys,
 * makes the element for a key, and finds the one under a point or the keyed beat. Cell and chip
 * keys are positions in the current layout, so the elements check isValid() before using them.
 */
#include "BackingScreen/ChartGridAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "BackingScreen/BackingChartGridView.h"
#include "Shell/Localization/Localizer.h"

#include <vector>

namespace qv {

namespace {

using Key = PaintedElement::Key;

// A passage's chip: its name and count, selected while the passage plays.
class ChartChipAccessible final : public PaintedElement {
public:
    using PaintedElement::text;
    ChartChipAccessible(BackingChartGridView* grid, Key key) : PaintedElement(grid, key) {}

    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QRect rect() const override { return isValid() ? onScreen(grid()->chipRect(passage())) : QRect(); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // An invalid element answers with the default state, because playing() would index the
        // layout with a key that may no longer fit it.
        if (!isValid())
            return state;
        state.invisible = !grid()->isVisible();
        state.selected = playing();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return grid()->chipLabel(passage());
        if (kind == QAccessible::Value)
            return playing() ? localized("a11y.demo.playing") : QString();
        return {};
    }

    // A chip can be read but offers nothing to press, so doAction() has no work.
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}

private:
    // The unchecked cast relies on the constructor, which accepts no other kind of host.
    BackingChartGridView* grid() const { return static_cast<BackingChartGridView*>(host()); }
    std::size_t passage() const { return static_cast<std::size_t>(key().second); }
    // False for each chip while no passage plays, since an empty playingPassage equals no id. at()
    // throws for an index outside the list, hence the callers' validity checks.
    bool playing() const
    {
        const ChartGridLayout& layout = grid()->layout();
        return layout.playingPassage == layout.passages.at(passage()).id;
    }
};

// A beat of a cell, or the edit button: a button drawn inside the grid.
class ChartBeatAccessible final : public PaintedElement {
public:
    using PaintedElement::text;
    ChartBeatAccessible(BackingChartGridView* grid, Key key) : PaintedElement(grid, key) {}

    QAccessible::Role role() const override { return QAccessible::Button; }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The button has to be handled before item() or bar() is used: its key of -1 would become
        // a huge cell index.
        if (isEditButton())
            return onScreen(grid()->editButtonRect());
        // The number of slots is taken from the cell's own bar, and the beat's rectangle is its
        // share of the cell.
        const auto beats = BarCell::slotCount(grid()->inputs().chart, bar());
        return onScreen(BarCell::slotRect(grid()->cellRect(item()), beats, beat()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.invisible = !grid()->isVisible();
        // Selection and focus below are about beats only, so the button is finished once its
        // visibility is set.
        if (isEditButton())
            return state;
        const ChartGridInputs& inputs = grid()->inputs();
        state.selectable = true;
        state.focusable = true;
        // The selection is held by chart bar and the keyed beat by cell index, so each is compared
        // in its own terms. A beat counts as focused only while the grid itself has the keyboard
        // focus.
        state.selected = inputs.selectedBar == bar() && inputs.selectedBeat == beat();
        state.focused = grid()->hasFocus() && grid()->keyedBeat() == std::pair{item(), beat()};
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (isEditButton()) {
            if (kind == QAccessible::Name)
                return localized("backing.grid.edit");
            // Its tooltip, as a screen reader reads it.
            return kind == QAccessible::Description || kind == QAccessible::Help
                       ? localized("backing.grid.edit.help")
                       : QString();
        }
        switch (kind) {
        case QAccessible::Name:
            return BarCell::slotLabel(bar(), beat());
        // The description is what a screen reader reads of the tooltip.
        case QAccessible::Description:
        case QAccessible::Help:
            return localized("backing.grid.readonly.help");
        case QAccessible::Value:
            // The name tells which bar and beat this is; what the chart holds there is given as
            // the value.
            return grid()->cellFor(item()).slotValue(grid()->inputs().chart, beat());
        default:
            return {};
        }
    }

    // The names offered here are the ones doAction() compares against, so a new action needs a
    // change in both.
    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        if (isEditButton())
            return {pressAction()};
        return {pressAction(), showMenuAction()};
    }

    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        // Returns for other action names as well, so that the button's key never reaches the cell
        // lookups.
        if (isEditButton()) {
            if (name == pressAction())
                emit grid()->editRequested();
            return;
        }
        // A press goes through the grid's pressBeat(). The menu has no pointer position to open
        // at, so it takes the centre of the beat's rectangle.
        if (name == pressAction())
            grid()->pressBeat(item(), beat());
        else if (name == showMenuAction())
            grid()->popUpMenu(item(), rect().center());
    }

private:
    BackingChartGridView* grid() const { return static_cast<BackingChartGridView*>(host()); }
    // Tells the two uses of this class apart by key alone; item(), beat() and bar() have meaning
    // only when this is false.
    bool isEditButton() const { return key() == ChartGridAccessible::editButton; }
    std::int64_t beat() const { return key().second; }
    std::size_t item() const { return static_cast<std::size_t>(key().first); }
    std::int64_t bar() const { return grid()->layout().items.at(item()).bar; }
};

} // namespace

ChartGridAccessible::ChartGridAccessible(BackingChartGridView* grid)
    : PaintedContainer(grid, QAccessible::Grouping)
{
}

void ChartGridAccessible::install()
{
    installAccessibleFactory<BackingChartGridView, ChartGridAccessible>();
}

BackingChartGridView* ChartGridAccessible::grid() const
{
    return static_cast<BackingChartGridView*>(widget());
}

// Chips have keys {-2, passage}, the button {-1, -1} and beats {cell, beat} counted from 0, so the
// negative first numbers cannot collide with a cell. A bar of four slots in cell 2 gives {2, 0} to
// {2, 3}.
std::vector<Key> ChartGridAccessible::shownKeys() const
{
    // The header's chips and edit button, then every beat of every cell, cell by cell.
    std::vector<Key> keys;
    for (std::size_t passage = 0; passage < grid()->layout().passages.size(); ++passage)
        keys.emplace_back(chipRow, static_cast<std::int64_t>(passage));
    // Listed whatever the chart holds, even with no passages or cells.
    keys.push_back(editButton);
    const auto& items = grid()->layout().items;
    for (std::size_t item = 0; item < items.size(); ++item)
        for (std::int64_t beat = 0; beat < BarCell::slotCount(grid()->inputs().chart, items[item].bar);
             ++beat)
            keys.emplace_back(static_cast<std::int64_t>(item), beat);
    return keys;
}

// The edit button has no class of its own: any key outside the chip row becomes a
// ChartBeatAccessible, which recognises the button by its key.
PaintedElement* ChartGridAccessible::makeElement(Key key) const
{
    if (key.first == chipRow)
        return new ChartChipAccessible(grid(), key);
    return new ChartBeatAccessible(grid(), key);
}

QAccessibleInterface* ChartGridAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates, while the grid's rectangles are in its own.
    const QPointF point = grid()->mapFromGlobal(QPoint(x, y));
    if (grid()->editButtonRect().contains(point))
        return element(editButton);
    for (std::size_t passage = 0; passage < grid()->layout().passages.size(); ++passage)
        if (grid()->chipRect(passage).contains(point))
            return element({chipRow, static_cast<std::int64_t>(passage)});
    const auto& items = grid()->layout().items;
    for (std::size_t item = 0; item < items.size(); ++item) {
        const QRectF cell = grid()->cellRect(item);
        if (!cell.contains(point))
            continue;
        const auto beats = BarCell::slotCount(grid()->inputs().chart, items[item].bar);
        // The first cell that holds the point ends the search. If beatAt() finds no beat there,
        // the answer is null and no later cell is tried.
        const auto beat = BarCell::beatAt(cell, beats, point);
        return beat ? element({static_cast<std::int64_t>(item), *beat}) : nullptr;
    }
    return nullptr;
}

// Builds the same {cell, beat} key as shownKeys() does; null while no beat is keyed.
QAccessibleInterface* ChartGridAccessible::focusChild() const
{
    const auto keyed = grid()->keyedBeat();
    return keyed ? element({static_cast<std::int64_t>(keyed->first), keyed->second}) : nullptr;
}

} // namespace qv
