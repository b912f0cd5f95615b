/*
 * Colours a finished set of brass notes: it may hand the lowest pad notes to the horn, then adds
 * tuba notes below those that ask for one. The horn step comes first and clears the tuba request
 * of the notes it changes, so they get no tuba.
 */
#include "QuorvalenBacking/Brass/BrassColorPass.h"

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

/// Notes this close (in ticks) count as one chord.
constexpr std::int64_t chordWindow = 16;

// Only sustained trumpet notes are compared with each other. A note needs at least one companion
// and must be strictly the lowest, so a lone pad, or two sharing the lowest pitch, stays with the
// trumpet.
void turnLowestPadNotesIntoHorns(std::vector<BrassNote>& notes)
{
    std::vector<std::size_t> pads;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].instrument == BrassNote::Instrument::trumpet && notes[i].sustained) {
            pads.push_back(i);
        }
    }
    std::vector<std::size_t> horns;
    for (const std::size_t i : pads) {
        const BrassNote& note = notes[i];
        bool hasNeighbour = false;
        bool lowest = true;
        for (const std::size_t j : pads) {
            if (j != i && std::abs(notes[j].tick - note.tick) < chordWindow) {
                hasNeighbour = true;
                lowest = lowest && notes[j].midi > note.midi;
            }
        }
        if (hasNeighbour && lowest && note.midi >= 50 && note.midi <= 69) {
            horns.push_back(i);
        }
    }
    for (const std::size_t i : horns) {
        BrassNote& note = notes[i];
        note.instrument = BrassNote::Instrument::horn;
        note.doit.reset();
        note.shake = false;
        note.lead = false;
        note.tubaBelow.reset();
    }
}

} // namespace

std::vector<BrassNote> colorBrassNotes(std::vector<BrassNote> notes, const BrassSchool& school,
                                       BrassFormation formation, std::int64_t division)
{
    if (school.hornPads && formation == BrassFormation::section) {
        turnLowestPadNotesIntoHorns(notes);
    }
    // The size is taken before the loop because tuba notes are appended during it and must not be
    // visited themselves.
    const std::size_t given = notes.size();
    for (std::size_t i = 0; i < given; ++i) {
        if (!notes[i].tubaBelow) {
            continue;
        }
        const BrassNote above = notes[i];
        const int tuba = *above.tubaBelow;
        // The tuba is left out if a note struck with it lies a semitone above it, in whatever
        // octave: over a tuba at 40 that means 41, 53 or 65.
        const bool rubs = std::ranges::any_of(notes, [&](const BrassNote& other) {
            return std::abs(other.tick - above.tick) < chordWindow && other.midi > tuba
                   && (other.midi - tuba) % 12 == 1;
        });
        if (rubs) {
            continue;
        }
        BrassNote note;
        note.tick = above.tick;
        // The tuba plays at most half a division, and at least one tick.
        note.duration = std::min(division / 2, above.duration);
        if (note.duration < 2) {
            note.duration = 1;
        }
        note.midi = tuba;
        // Slightly softer than the note above, rounded down and never 0: a velocity of 80 gives
        // 73.
        note.velocity = static_cast<std::uint8_t>(std::max(static_cast<double>(above.velocity) * 0.92, 1.0));
        note.instrument = BrassNote::Instrument::tuba;
        notes.push_back(note);
    }
    // The stable sort leaves each tuba behind the given notes of the same tick, as it was appended
    // after them.
    std::ranges::stable_sort(notes, {}, &BrassNote::tick);
    return notes;
}

} // namespace qv
