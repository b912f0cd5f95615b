#pragma once

#include "Accessibility/PaintedElement.h"

namespace qv {

class GridEditorView;

// The chord grid as a screen reader walks it: one element per beat of every bar shown,
// in bar order, then the tile that adds a bar. A beat speaks its bar and beat, its chord
// and (on the first beat) the bar's marks; pressing it opens the chord chooser, focusing it
// selects it, its menu is the bar's context menu, and a bar that may move offers moving it
// one place earlier or later. Beats are keyed by bar and beat. [main thread]
class GridEditorAccessible : public PaintedContainer {
public:
    explicit GridEditorAccessible(GridEditorView* grid);

    // Makes every grid answer with this element; safe to call repeatedly.
    static void install();

    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The key of the add tile among the beats.
    static constexpr Key addTile{-1, -1};

private:
    GridEditorView* grid() const;
    std::vector<Key> shownKeys() const override;
    PaintedElement* makeElement(Key key) const override;
};

} // namespace qv
