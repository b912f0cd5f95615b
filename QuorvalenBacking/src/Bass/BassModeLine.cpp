/*
 * Replaces the pitches of a pattern's bass line with notes chosen by the run's mode, keeping the
 * pattern's rhythm, lengths and velocities. generateBassModeLine first generates the whole
 * pattern, then gathers the events of each chord segment and asks modeNotes for their pitches. A
 * shared ModeState carries the last note, and whatever the modes store in it, from one segment to
 * the next, so the order of segments matters.
 */
#include "QuorvalenBacking/Bass/BassModeLine.h"

#include "ModeNotes.h"
#include "PlayerProfile.h"

#include "QuorvalenBacking/Bass/BassLine.h"

#include <algorithm>

namespace qv {
namespace {

std::vector<std::int64_t> modeNotes(const BassModeRun& run, const SegmentRhythm& rhythm, ModeState& state)
{
    switch (run.mode) {
    case BassMode::roots:
        return std::vector<std::int64_t>(rhythm.events.size(),
                                         BassLine::nearestNote(rhythm.tones.bass, state.reference));
    case BassMode::arpeggio:
        return arpeggioNotes(rhythm.tones, state.reference, rhythm.events.size());
    case BassMode::scale:
        return scaleNotes(run, rhythm, state);
    case BassMode::line:
        return composedNotes(run, rhythm, state);
    case BassMode::style:
    case BassMode::custom:
        // Both modes return the pattern untouched before modeNotes is called, so there is nothing
        // to choose here.
        break;
    }
    return {};
}

} // namespace

std::vector<NoteEvent> generateBassModeLine(const BassModeRun& run)
{
    const std::vector<NoteEvent> pattern =
        BassLine::generate(run.segments, run.pattern, run.ticksPerBeat, run.swing);
    if (run.mode == BassMode::style || run.mode == BassMode::custom) {
        return pattern;
    }
    ModeState state;
    state.reference = run.mode == BassMode::line ? PlayerProfile::forVersion(run.version).home : 33;
    std::vector<NoteEvent> line;
    for (std::size_t i = 0; i < run.segments.size(); ++i) {
        const ChordSegment& segment = run.segments[i];
        if (!segment.tones) {
            continue;
        }
        SegmentRhythm rhythm{i, segment, *segment.tones, {}};
        std::copy_if(pattern.begin(), pattern.end(), std::back_inserter(rhythm.events),
                     [&segment](const NoteEvent& event) {
                         // The range is half open, so an event on a shared boundary belongs to the
                         // later segment and is not used twice.
                         return event.tick >= segment.start && event.tick < segment.end;
                     });
        if (rhythm.events.empty()) {
            continue;
        }
        const std::vector<std::int64_t> notes = modeNotes(run, rhythm, state);
        // If a mode yields fewer notes than there are events, the surplus events are dropped.
        for (std::size_t k = 0; k < rhythm.events.size() && k < notes.size(); ++k) {
            NoteEvent event = rhythm.events[k];
            event.midi = notes[k];
            line.push_back(event);
        }
        if (!notes.empty()) {
            state.reference = notes.back();
        }
    }
    return line;
}

} // namespace qv
