#pragma once

#include "QuorvalenBacking/Core/BassPattern.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Core/NoteEvent.h"

#include <cstdint>
#include <vector>

namespace qv::BassLine {

/// One note of a segment's figure, placed in beats from the segment start.
struct FigureNote {
    double beat = 0;
    std::int64_t note = 0;
    double length = 0;
    int velocity = 0;
};

/// A figure and how many ticks its notes may ring past the segment's end.
struct Figure {
    std::vector<FigureNote> notes{};
    std::int64_t carryOver = 0;
};

/// The notes of the register a segment's figures are built from, all folded.
struct SegmentNotes {
    std::int64_t root = 0;
    std::int64_t fifth = 0;
    std::int64_t third = 0;
    std::int64_t sixth = 0;
    std::int64_t seventh = 0;
    std::int64_t octave = 0;

    static SegmentNotes make(const ChordTones& tones, std::int64_t reference);
};

/// What a pattern figure reads of its segment.
struct FigureContext {
    std::int64_t index = 0;
    const ChordTones& tones;
    const ChordTones* next = nullptr;
    SegmentNotes notes{};
    double lengthInBeats = 0;
    std::int64_t ticksPerBeat = 1;
};

/// The one-bar figure of every pattern but `walking`.
Figure patternFigure(BassPattern pattern, const FigureContext& context);

/// The figure's notes as events from `start`, cut at `limit`; notes from the segment's length
/// on are left out.
void appendFigureEvents(const Figure& figure, std::int64_t start, std::int64_t limit, double lengthInBeats,
                        std::int64_t ticksPerBeat, double swing, std::vector<NoteEvent>& events);

} // namespace qv::BassLine
