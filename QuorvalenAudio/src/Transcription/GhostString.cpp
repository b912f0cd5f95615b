/*
 * Repairs muted notes whose written pitch lies out of the hand's reach or hides a harmonic.
 * resolve sorts the list, then placeHarmonics turns muted notes that ring clearly above their
 * neighbours into unmuted ones at a harmonic's place, and borrowPitches gives those still muted,
 * if an octave or more above the notes around them, a neighbour's pitch. The order counts: a note
 * placed by the first pass is no longer muted, so the second skips it and may use it as a donor.
 * Both rewrite the list in place, so later notes see earlier changes.
 */
#include "QuorvalenAudio/Transcription/GhostString.h"

#include "Transcription/DecisionText.h"
#include "Transcription/NoteListRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qv::GhostString {

namespace {

constexpr float readingClarity = 0.6f;
constexpr double readingFrom = 0.03;
constexpr double windowSpan = 0.15;
constexpr std::size_t fewestReadings = 3;
constexpr std::int64_t handReach = 12;

// The pointers reach into the note list, so they hold only while it isn't resized; both passes
// replace elements and never add or remove any.
struct Neighbours {
    const TranscribedNote* earlier = nullptr; // pitched: nearest unmuted before
    const TranscribedNote* later = nullptr;   // pitched: nearest unmuted after
    const TranscribedNote* before = nullptr;  // immediate
    const TranscribedNote* after = nullptr;   // immediate

    bool pitched() const { return earlier || later; }
};

Neighbours neighboursOf(const std::vector<TranscribedNote>& notes, std::size_t i)
{
    Neighbours n;
    for (std::size_t k = i; k-- > 0 && !n.earlier;) {
        if (!notes[k].isMuted())
            n.earlier = &notes[k];
    }
    for (std::size_t k = i + 1; k < notes.size() && !n.later; ++k) {
        if (!notes[k].isMuted())
            n.later = &notes[k];
    }
    n.before = i > 0 ? &notes[i - 1] : nullptr;
    n.after = i + 1 < notes.size() ? &notes[i + 1] : nullptr;
    return n;
}

// Keeps the note's other fields but drops cents, techniques, dynamic, bend and grace. An empty
// position clears the one it had.
TranscribedNote rebuilt(const TranscribedNote& note, std::int64_t midi, bool muted,
                        std::optional<TabPosition> position)
{
    auto fields = note.fields();
    fields.midiNote = midi;
    fields.cents = 0;
    fields.isMuted = muted;
    fields.position = position;
    fields.techniques = {};
    fields.dynamic.reset();
    fields.bend.reset();
    fields.grace.reset();
    return TranscribedNote(std::move(fields));
}

std::optional<double> clearPitch(std::span<const TakeTracker::Frame> profile, double from, double end)
{
    std::vector<double> readings;
    for (const auto& frame : profile) {
        if (frame.midi && frame.clarity >= readingClarity && frame.time >= from && frame.time < end)
            readings.push_back(*frame.midi);
    }
    if (readings.size() < fewestReadings)
        return std::nullopt;
    return NoteListRules::upperMedian(std::move(readings));
}

struct Placement {
    std::size_t string = 0;
    std::int64_t fret = 0;
    double handDistance = 0;
    double pitchError = 0;
};

// The string and fret whose natural harmonic sounds `pitch`, nearest the hand's place.
std::optional<Placement> harmonicPlace(double pitch, std::span<const std::int64_t> openStrings,
                                       const std::vector<std::int64_t>& hand)
{
    std::optional<Placement> best;
    for (std::size_t s = 0; s < openStrings.size(); ++s) {
        for (int h = 3; h <= 8; ++h) {
            // Harmonic h lies 12 * log2(h) semitones above the open string: 19.02 for h = 3, 24
            // for h = 4.
            const double sounding =
                static_cast<double>(openStrings[s]) + 12 * std::log2(static_cast<double>(h));
            const double error = std::abs(pitch - sounding);
            if (error > harmonicTolerance)
                continue;
            // The harmonic is touched at 1/h of the string: h = 3 gives 7.02, fret 7; h = 4 gives
            // 4.98, fret 5. Both h = 6 and h = 7 round to fret 3.
            const auto fret = static_cast<std::int64_t>(std::round(-12 * std::log2(1 - 1.0 / h)));
            double distance = std::numeric_limits<double>::infinity();
            // Distance is measured from the fretted pitch, not the sounding one, as the hand sits
            // at the fret. Open string 28 at fret 7 is 35, so 2 away from a neighbour on 33,
            // though the harmonic sounds near 47.
            for (const std::int64_t m : hand)
                distance = std::min(distance, static_cast<double>(std::abs(openStrings[s] + fret - m)));
            const Placement place{s, fret, distance, error};
            // Nearness to the hand outranks accuracy: the pitch error only settles equal
            // distances, and a full tie keeps the place found first.
            if (!best || distance < best->handDistance
                || (distance == best->handDistance && error < best->pitchError))
                best = place;
        }
    }
    return best;
}

void placeHarmonics(std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> profile,
                    std::span<const std::int64_t> openStrings, Result& result)
{
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const TranscribedNote& note = notes[i];
        const Neighbours n = neighboursOf(notes, i);
        if (!note.isMuted() || !n.pitched())
            continue;
        // Readings run from 30 ms after the onset to 150 ms after it, or to the next note if
        // sooner, so a successor's pitch isn't taken for this one's.
        const double end = std::min(note.onset() + windowSpan, n.after ? n.after->onset() : note.onset() + 1);
        const auto pitch = clearPitch(profile, note.onset() + readingFrom, end);
        if (!pitch)
            continue;
        std::vector<std::int64_t> hand;
        for (const TranscribedNote* neighbour : {n.earlier, n.later}) {
            if (neighbour)
                hand.push_back(neighbour->midiNote());
        }
        if (std::any_of(hand.begin(), hand.end(),
                        [&](std::int64_t m) { return static_cast<double>(m) + harmonicMargin > *pitch; }))
            continue;
        const auto place = harmonicPlace(*pitch, openStrings, hand);
        if (!place)
            continue;
        const std::int64_t midi = openStrings[place->string] + place->fret;
        // Logged before the replacement, because `note` refers to notes[i] and would then show the
        // new pitch.
        result.decisions.push_back({note.onset(), "tap (harmonique à " + fixedText(*pitch, 2) + ") : corde "
                                                      + std::to_string(place->string) + " case "
                                                      + std::to_string(place->fret) + " (était "
                                                      + std::to_string(note.midiNote()) + " x)"});
        notes[i] =
            rebuilt(note, midi, false, TabPosition{static_cast<std::int64_t>(place->string), place->fret});
        ++result.placed;
    }
}

void borrowPitches(std::vector<TranscribedNote>& notes, Result& result)
{
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const TranscribedNote& note = notes[i];
        const Neighbours n = neighboursOf(notes, i);
        if (!note.isMuted() || !n.pitched() || (!n.before && !n.after))
            continue;
        std::int64_t highest = std::numeric_limits<std::int64_t>::min();
        for (const TranscribedNote* neighbour : {n.earlier, n.later, n.before, n.after}) {
            if (neighbour)
                highest = std::max(highest, neighbour->midiNote());
        }
        // Muted neighbours count towards `highest` too. If it is 40, a note on 52 borrows and one
        // on 51 stays.
        if (note.midiNote() < highest + handReach)
            continue;
        // pitched() has made sure that one of the two exists; the later is preferred. The note
        // stays muted and loses its position.
        const std::int64_t donor = (n.later ? n.later : n.earlier)->midiNote();
        result.decisions.push_back({note.onset(), "hauteur " + std::to_string(note.midiNote())
                                                      + " hors de la main : celle de la voisine, "
                                                      + std::to_string(donor)});
        notes[i] = rebuilt(note, donor, true, std::nullopt);
        ++result.borrowed;
    }
}

} // namespace

Result resolve(const std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> profile,
               std::span<const std::int64_t> openStrings)
{
    Result result{notes, 0, 0, {}};
    // With nothing to do the list goes back in the order it came, unsorted.
    if (profile.empty() || openStrings.empty() || notes.empty()
        || std::none_of(notes.begin(), notes.end(), [](const auto& note) { return note.isMuted(); }))
        return result;
    NoteListRules::sortByOnset(result.notes);
    placeHarmonics(result.notes, profile, openStrings, result);
    borrowPitches(result.notes, result);
    return result;
}

} // namespace qv::GhostString
