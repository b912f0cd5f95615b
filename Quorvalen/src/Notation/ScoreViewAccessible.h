#pragma once

#include "Accessibility/PaintedElement.h"

namespace qv {

class ScoreView;

// The page of a score view as assistive technology reads it: one text per spoken part of
// the page's bands and lyrics (a rehearsal label, a sign or a jump with its help, an ending
// bracket, a lyric line), in reading order. [main thread]
class ScoreViewAccessible : public PaintedContainer {
public:
    ScoreViewAccessible(QWidget* canvas, const ScoreView* view);

    // Hidden while the page has no band or lyric text to say: the lines' drawings are not
    // offered, and an empty page would be a nameless pane.
    QAccessible::State state() const override;

private:
    std::vector<Key> shownKeys() const override;
    PaintedElement* makeElement(Key key) const override;

    const ScoreView* view_;
};

} // namespace qv
