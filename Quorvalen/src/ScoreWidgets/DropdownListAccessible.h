#pragma once

#include "Accessibility/PaintedElement.h"

namespace qv {

class ScoreDropdownList;

// A dropdown's open list as a screen reader walks it: one button per option (keyed by its
// index), speaking its label and note, the chosen one selected and the highlighted one
// focused; pressing a row picks it. [main thread]
class DropdownListAccessible : public PaintedContainer {
public:
    explicit DropdownListAccessible(ScoreDropdownList* list);

    // Makes every dropdown list answer with this element; safe to call repeatedly.
    static void install();

    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    ScoreDropdownList* list() const;
    std::vector<Key> shownKeys() const override;
    PaintedElement* makeElement(Key key) const override;
};

} // namespace qv
