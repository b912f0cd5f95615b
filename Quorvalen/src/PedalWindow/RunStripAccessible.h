#pragma once

#include "Accessibility/PaintedElement.h"

#include <string>

namespace qv {

class RunStrip;

// The signal run as a screen reader walks it: one element per stage, in the run's order, keyed
// by its identifier. The amplifier and the cabinet only say what they are; a plug-in says its
// name, a pedal its title, whether it is on and whether it is selected. Plug-ins and pedals are
// buttons (a press selects the pedal or opens the plug-in) whose hint says they can be dragged,
// with the two actions that move them earlier or later where they can go. [main thread]
class RunStripAccessible : public PaintedContainer {
public:
    explicit RunStripAccessible(RunStrip* strip);

    // Makes every run strip answer with this element; safe to call repeatedly.
    static void install();

    static Key keyOf(const std::string& id);

    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    RunStrip* strip() const;
    std::vector<Key> shownKeys() const override;
    PaintedElement* makeElement(Key key) const override;
};

} // namespace qv
