#pragma once

#include "Accessibility/PaintedElement.h"

namespace qv {

class FretboardChordBlock;

// The playing fretboard's head as a screen reader reads it: the chord sounding (spoken,
// "no chord" without one) with its scale, the bar's beats ("Beat", or "Count-in" while it
// counts in, with the beat of the bar as its value) and, when there is one, the next chord
// with its scale. [main thread]
class ChordBlockAccessible : public PaintedContainer {
public:
    explicit ChordBlockAccessible(FretboardChordBlock* block);

    // Makes every chord block answer with this element; safe to call repeatedly.
    static void install();

    enum Part : std::int64_t { now, beats, next };

private:
    std::vector<Key> shownKeys() const override;
    PaintedElement* makeElement(Key key) const override;
};

} // namespace qv
