#pragma once

#include "BackingEditor/GridGeometry.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <map>
#include <utility>

namespace qv {

class GridEditorView;

// The chord grid as a screen reader walks it: one element per beat of every bar shown,
// in bar order, then the tile that adds a bar. A beat speaks its bar and beat, its chord
// and (on the first beat) the bar's marks; pressing it opens the chord chooser, focusing it
// selects it, its menu is the bar's context menu, and a bar that may move offers moving it
// one place earlier or later. [main thread]
class GridEditorAccessible : public QAccessibleWidget {
public:
    explicit GridEditorAccessible(GridEditorView* grid);
    ~GridEditorAccessible() override;

    // Makes every grid answer with this element; safe to call repeatedly.
    static void install();
    // Tells a screen reader that the selected beat has the focus now, while the grid has it.
    static void followSelection(GridEditorView* grid);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The place that stands for the add tile among the beats.
    static constexpr GridGeometry::Place addTile{-1, -1};

private:
    GridEditorView* grid() const;
    QAccessibleInterface* childFor(GridGeometry::Place place) const;

    // Children are made on demand and kept, one per place, until the grid goes.
    mutable std::map<std::pair<std::int64_t, std::int64_t>, QAccessible::Id> children_;
};

} // namespace qv
