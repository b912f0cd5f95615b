#include "BackingEditor/GridEditorAccessible.h"

#include "BackingEditor/BarCell.h"
#include "BackingEditor/GridEditorView.h"
#include "BackingEditor/SongEditorController.h"
#include "Shell/Localization/Localizer.h"

#include <QAccessibleActionInterface>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace qv {

namespace {

using Place = GridGeometry::Place;

// Every beat the grid shows, bar by bar.
std::vector<Place> shownBeats(const GridEditorView& grid)
{
    const GridGeometry geometry = grid.geometry();
    const ChordChart chart = grid.controller().chart();
    std::vector<Place> beats;
    for (std::int64_t bar = geometry.first(); bar < geometry.end(); ++bar)
        for (std::int64_t beat = 0; beat < BarCell::slotCount(chart, bar); ++beat)
            beats.push_back({bar, beat});
    return beats;
}

// A beat of a bar, or the add tile: a button of the grid drawn inside it.
class GridBeatAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    GridBeatAccessible(GridEditorView* grid, Place place) : grid_(grid), place_(place) {}

    bool isValid() const override
    {
        if (grid_.isNull())
            return false;
        const auto beats = shownBeats(*grid_);
        return isTile() || std::ranges::find(beats, place_) != beats.end();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Button; }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const GridGeometry geometry = grid_->geometry();
        const QRectF shape = isTile() ? geometry.addTileRect() : geometry.slotRect(place_.bar, place_.beat);
        return {grid_->mapToGlobal(shape.topLeft().toPoint()), shape.size().toSize()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const SongEditorController& controller = grid_->controller();
        const bool selected = controller.selectedBar() == place_.bar && controller.selectedBeat() == place_.beat;
        state.invisible = !grid_->isVisible();
        state.focusable = !isTile();
        state.selectable = !isTile();
        state.selected = !isTile() && selected;
        state.focused = state.selected && grid_->hasFocus();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name:
        case QAccessible::Help:
            return isTile() ? localized("backing.section.addbar") : BarCell::slotLabel(place_.bar, place_.beat);
        case QAccessible::Value:
            return isTile() ? QString() : beatValue();
        default:
            return {};
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        if (isTile())
            return {pressAction()};
        QStringList names{pressAction(), setFocusAction(), showMenuAction()};
        for (const auto& action : grid_->barActions(place_.bar))
            names << action.name;
        return names;
    }

    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        if (isTile()) {
            if (name == pressAction())
                grid_->addBar();
            return;
        }
        if (name == pressAction())
            return grid_->chooseAt(place_.bar, place_.beat);
        if (name == setFocusAction()) {
            grid_->controller().select(place_.bar, place_.beat);
            grid_->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (name == showMenuAction())
            return grid_->popUpBarMenu(place_.bar, place_.beat);
        for (const auto& action : grid_->barActions(place_.bar))
            if (action.name == name)
                return action.perform();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    Place place() const { return place_; }

private:
    bool isTile() const { return place_ == GridEditorAccessible::addTile; }

    QString beatValue() const
    {
        BarCell cell;
        cell.index = place_.bar;
        return cell.slotValue(grid_->controller().chart(), place_.beat);
    }

    QPointer<GridEditorView> grid_;
    Place place_;
};

QAccessibleInterface* gridFactory(const QString&, QObject* object)
{
    if (auto* grid = qobject_cast<GridEditorView*>(object))
        return new GridEditorAccessible(grid);
    return nullptr;
}

} // namespace

GridEditorAccessible::GridEditorAccessible(GridEditorView* grid) : QAccessibleWidget(grid, QAccessible::Grouping) {}

GridEditorAccessible::~GridEditorAccessible()
{
    for (const auto& [place, id] : children_)
        QAccessible::deleteAccessibleInterface(id);
}

void GridEditorAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    (void)installed;
}

void GridEditorAccessible::followSelection(GridEditorView* grid)
{
    if (!QAccessible::isActive() || !grid->hasFocus())
        return;
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(grid);
    if (QAccessibleInterface* beat = shown ? shown->focusChild() : nullptr) {
        QAccessibleEvent focus(beat, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

GridEditorView* GridEditorAccessible::grid() const
{
    return static_cast<GridEditorView*>(widget());
}

int GridEditorAccessible::childCount() const
{
    return static_cast<int>(shownBeats(*grid()).size()) + 1;
}

QAccessibleInterface* GridEditorAccessible::child(int index) const
{
    const auto beats = shownBeats(*grid());
    if (index < 0 || index > static_cast<int>(beats.size()))
        return nullptr;
    return childFor(index == static_cast<int>(beats.size()) ? addTile : beats[static_cast<std::size_t>(index)]);
}

int GridEditorAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* beat = dynamic_cast<const GridBeatAccessible*>(child);
    if (beat == nullptr || !beat->isValid())
        return -1;
    const auto beats = shownBeats(*grid());
    if (beat->place() == addTile)
        return static_cast<int>(beats.size());
    return static_cast<int>(std::ranges::find(beats, beat->place()) - beats.begin());
}

QAccessibleInterface* GridEditorAccessible::childAt(int x, int y) const
{
    const QPointF point = grid()->mapFromGlobal(QPoint(x, y));
    const GridGeometry geometry = grid()->geometry();
    if (const auto place = geometry.placeAt(point))
        return childFor(*place);
    return geometry.addTileRect().contains(point) ? childFor(addTile) : nullptr;
}

QAccessibleInterface* GridEditorAccessible::focusChild() const
{
    const SongEditorController& controller = grid()->controller();
    const Place selected{controller.selectedBar(), controller.selectedBeat()};
    const auto beats = shownBeats(*grid());
    return std::ranges::find(beats, selected) == beats.end() ? nullptr : childFor(selected);
}

QAccessibleInterface* GridEditorAccessible::childFor(Place place) const
{
    const auto key = std::make_pair(place.bar, place.beat);
    if (const auto found = children_.find(key); found != children_.end())
        return QAccessible::accessibleInterface(found->second);
    auto* made = new GridBeatAccessible(grid(), place);
    children_.emplace(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

} // namespace qv
