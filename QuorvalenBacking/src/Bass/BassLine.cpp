/*
 * Turns a chord timeline into bass notes for one pattern. generate goes through the segments in
 * order, builds a figure for each one that has chord tones, and appends it as timed events to one
 * growing list. The last note written becomes the reference for the next segment, so segments have
 * to be handled in sequence. Walking figures are built here; other patterns come from
 * patternFigure.
 */
#include "QuorvalenBacking/Bass/BassLine.h"

#include "BassFigure.h"

#include <cmath>
#include <optional>
#include <string>

namespace qv::BassLine {
namespace {

// Segments without tones are passed over, and null means that no later chord exists. The pointer
// refers into the segments vector, so it is valid only while that vector stays unchanged.
const ChordTones* nextTones(const std::vector<ChordSegment>& segments, std::size_t index)
{
    for (std::size_t later = index + 1; later < segments.size(); ++later) {
        if (segments[later].tones) {
            return &*segments[later].tones;
        }
    }
    return nullptr;
}

/// The walking figure of one segment: groups of four beats, each walked from where the line is.
Figure walkingFigure(const FigureContext& context, std::int64_t reference, bool sameChordBefore)
{
    const std::int64_t beats =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(context.lengthInBeats)));
    Figure figure;
    std::int64_t last = reference;
    for (std::int64_t group = 0; group * 4 < beats; ++group) {
        const std::int64_t count = std::min<std::int64_t>(4, beats - group * 4);
        const bool lastGroup = (group + 1) * 4 >= beats;
        // A six-beat segment is walked as groups of four and two. Only the final group is told the
        // next chord, and 16 * index + group gives each group of a segment its own number.
        const std::vector<std::int64_t> notes =
            walkGroup(context.tones, count, last, group > 0 || sameChordBefore,
                      lastGroup ? context.next : nullptr, 16 * context.index + group);
        for (const std::int64_t note : notes) {
            const auto m = static_cast<std::int64_t>(figure.notes.size());
            figure.notes.push_back({static_cast<double>(m), note, 0.95, m % 4 == 0 ? 105 : 92});
            last = note;
        }
    }
    return figure;
}

} // namespace

std::vector<NoteEvent> generate(const std::vector<ChordSegment>& segments, BassPattern pattern,
                                std::int64_t ticksPerBeat, double swing)
{
    std::vector<NoteEvent> events;
    if (ticksPerBeat <= 0) {
        return events;
    }
    std::int64_t reference = 33;
    std::optional<std::string> previousSymbol;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const ChordSegment& segment = segments[i];
        if (!segment.tones) {
            continue;
        }
        const ChordTones& tones = *segment.tones;
        const double length =
            static_cast<double>(segment.end - segment.start) / static_cast<double>(ticksPerBeat);
        const FigureContext context{static_cast<std::int64_t>(i),         tones,  nextTones(segments, i),
                                    SegmentNotes::make(tones, reference), length, ticksPerBeat};
        const Figure figure = pattern == BassPattern::walking
                                  ? walkingFigure(context, reference, previousSymbol == tones.symbol)
                                  : patternFigure(pattern, context);
        appendFigureEvents(figure, segment.start, segment.end + figure.carryOver, length, ticksPerBeat, swing,
                           events);
        // Events from earlier segments count too; the root serves only while nothing has been
        // written.
        reference = events.empty() ? context.notes.root : events.back().midi;
        previousSymbol = tones.symbol;
    }
    return events;
}

} // namespace qv::BassLine
