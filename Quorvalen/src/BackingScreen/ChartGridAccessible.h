#pragma once

#include "Accessibility/PaintedElement.h"

namespace qv {

class BackingChartGridView;

// The track screen's chart as a screen reader walks it: the passages' chips (the one that
// plays selected), the button that opens the song editor, then one element per beat of every cell shown, cell
// by cell (keyed by cell and beat). A beat speaks its bar and beat, its chord and (on the first beat) the
// bar's marks and the player's state; it cannot be edited here: pressing it selects it and plays from its
// bar, and its menu is the cell's. [main thread]
class ChartGridAccessible : public PaintedContainer {
public:
    explicit ChartGridAccessible(BackingChartGridView* grid);

    // Makes every chart grid answer with this element; safe to call repeatedly.
    static void install();

    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The key of the edit button; a chip's is the row's with the passage's index.
    static constexpr Key editButton{-1, -1};
    static constexpr std::int64_t chipRow = -2;

private:
    BackingChartGridView* grid() const;
    std::vector<Key> shownKeys() const override;
    PaintedElement* makeElement(Key key) const override;
};

} // namespace qv
