/*
 * Presents the painted chord grid to assistive technology as one button per beat plus a button for
 * the add tile, although none of them is a widget of its own. The container lists the keys in
 * reading order and builds an element for a key. An element keeps no chart content: it asks the
 * grid and its controller afresh for position, state, text and actions. Actions run through the
 * grid's own methods and its controller, so nothing here edits the chart directly.
 */
#include "BackingEditor/GridEditorAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "BackingEditor/GridEditorView.h"
#include "BackingEditor/SongEditorController.h"
#include "BackingWidgets/BarCell.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

namespace {

// A beat of a bar, or the add tile: a button of the grid drawn inside it.
class GridBeatAccessible final : public PaintedElement {
public:
    using PaintedElement::text;
    GridBeatAccessible(GridEditorView* grid, PaintedElement::Key key) : PaintedElement(grid, key) {}

    QAccessible::Role role() const override { return QAccessible::Button; }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const GridGeometry geometry = grid()->geometry();
        return onScreen(isTile() ? geometry.addTileRect() : geometry.slotRect(bar(), beat()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const SongEditorController& controller = grid()->controller();
        const bool selected = controller.selectedBar() == bar() && controller.selectedBeat() == beat();
        state.invisible = !grid()->isVisible();
        state.focusable = !isTile();
        state.selectable = !isTile();
        state.selected = !isTile() && selected;
        // The grid is a single widget with a single keyboard focus, so a beat counts as focused
        // when it is the selected one and the grid itself has the focus.
        state.focused = state.selected && grid()->hasFocus();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name:
        // The tooltip repeats the name; the description is what a screen reader reads of it.
        case QAccessible::Description:
        case QAccessible::Help:
            return isTile() ? localized("backing.section.addbar") : BarCell::slotLabel(bar(), beat());
        case QAccessible::Value:
            return isTile() ? QString() : beatValue();
        default:
            return {};
        }
    }

    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        if (isTile())
            return {pressAction()};
        QStringList names{pressAction(), setFocusAction(), showMenuAction()};
        // The extra names depend on where the bar stands in the chart, so they are asked for each
        // time; doAction looks them up again by the same names.
        for (const auto& action : grid()->barActions(bar()))
            names << action.name;
        return names;
    }

    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        if (isTile()) {
            if (name == pressAction())
                grid()->addBar();
            return;
        }
        if (name == pressAction())
            return grid()->chooseAt(bar(), beat());
        if (name == setFocusAction()) {
            // Selects before taking the focus, so that the focus arrives on this beat and not on
            // the one selected before.
            grid()->controller().select(bar(), beat());
            grid()->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (name == showMenuAction())
            return grid()->popUpBarMenu(bar(), beat());
        for (const auto& action : grid()->barActions(bar()))
            if (action.name == name)
                return action.perform();
    }

private:
    GridEditorView* grid() const { return static_cast<GridEditorView*>(host()); }
    // Beats are counted from 0, so the tile's key of -1, -1 cannot be that of a beat.
    bool isTile() const { return key() == GridEditorAccessible::addTile; }
    std::int64_t bar() const { return key().first; }
    std::int64_t beat() const { return key().second; }

    QString beatValue() const
    {
        // Only the index is set, since the chart and the beat are handed to slotValue as
        // arguments.
        BarCell cell;
        cell.index = bar();
        return cell.slotValue(grid()->controller().chart(), beat());
    }
};

} // namespace

GridEditorAccessible::GridEditorAccessible(GridEditorView* grid)
    : PaintedContainer(grid, QAccessible::Grouping)
{
}

void GridEditorAccessible::install()
{
    installAccessibleFactory<GridEditorView, GridEditorAccessible>();
}

GridEditorView* GridEditorAccessible::grid() const
{
    return static_cast<GridEditorView*>(widget());
}

auto GridEditorAccessible::shownKeys() const -> std::vector<Key>
{
    // Every beat the grid shows, bar by bar, then the add tile.
    const GridGeometry geometry = grid()->geometry();
    const ChordChart chart = grid()->controller().chart();
    std::vector<Key> keys;
    // Bars may differ in their number of beats: a bar of 3 followed by one of 4 gives seven keys,
    // and the tile makes eight.
    for (std::int64_t bar = geometry.first(); bar < geometry.end(); ++bar)
        for (std::int64_t beat = 0; beat < BarCell::slotCount(chart, bar); ++beat)
            keys.emplace_back(bar, beat);
    keys.push_back(addTile);
    return keys;
}

PaintedElement* GridEditorAccessible::makeElement(Key key) const
{
    return new GridBeatAccessible(grid(), key);
}

QAccessibleInterface* GridEditorAccessible::childAt(int x, int y) const
{
    // The point comes in screen coordinates, while the geometry works in those of the grid. A
    // point on neither a beat nor the tile has no child.
    const QPointF point = grid()->mapFromGlobal(QPoint(x, y));
    const GridGeometry geometry = grid()->geometry();
    if (const auto place = geometry.placeAt(point))
        return element({place->bar, place->beat});
    return geometry.addTileRect().contains(point) ? element(addTile) : nullptr;
}

QAccessibleInterface* GridEditorAccessible::focusChild() const
{
    const SongEditorController& controller = grid()->controller();
    const Key selected{controller.selectedBar(), controller.selectedBeat()};
    // The selection can lie on a beat that is not among the keys shown, and then there is no
    // element to report.
    return shows(selected) ? element(selected) : nullptr;
}

} // namespace qv
