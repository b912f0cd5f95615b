#pragma once

#include "Accessibility/PaintedElement.h"

namespace qv {

class ScoreTimeline;

// The playback strip as a screen reader walks it: the region lane, which speaks the region
// and offers its three actions, and the ruler, an adjustable element stepping the playhead by
// measures. [main thread]
class TimelineAccessible : public PaintedContainer {
public:
    explicit TimelineAccessible(ScoreTimeline* timeline);

    // Makes every timeline answer with this element; safe to call repeatedly.
    static void install();

    QAccessibleInterface* childAt(int x, int y) const override;
    // The ruler: the strip's keys move the playhead.
    QAccessibleInterface* focusChild() const override;

private:
    ScoreTimeline* timeline() const;
    std::vector<Key> shownKeys() const override;
    PaintedElement* makeElement(Key key) const override;
};

} // namespace qv
