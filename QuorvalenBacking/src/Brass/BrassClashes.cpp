/*
 * Moves brass notes that rub against keys, guitar or bass to nearby pitches, and finds where each
 * brass voice plays next. resolveBrassClashes works through the notes in order and changes them in
 * place, so later notes are judged against pitches already moved. For each clashing note it
 * gathers a ClashContext, filters the pitches around it with acceptsPitch and the BrassClash
 * voice-leading checks, and takes the closest survivor. Octave doublings move along with the note.
 * A note with no acceptable pitch stays as it was.
 */
#include "QuorvalenBacking/Brass/BrassClashes.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassScales.h"
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace qv {
namespace {

using Instrument = BrassNote::Instrument;

/// Notes this close (in ticks) sound together.
constexpr std::int64_t togetherWindow = 15;

/// The pitches a clash may move a note to, by player.
BrassRange clashRange(Instrument instrument)
{
    switch (instrument) {
    case Instrument::trumpet:
        return {52, 84};
    case Instrument::trombone:
        return {40, 67};
    case Instrument::horn:
        return {50, 69};
    case Instrument::tuba:
        break;
    }
    return {34, 46};
}

struct SoundingPart {
    std::int64_t tick = 0;
    std::int64_t duration = 0;
    std::vector<int> midi;
};

// The end is exclusive: a part that stops exactly at `at` no longer sounds.
bool soundsAt(std::int64_t start, std::int64_t duration, std::int64_t at)
{
    return start <= at && at < start + duration;
}

// A rub is a semitone, or a semitone plus one octave; two octaves (25) count only on request. A
// major seventh (11) does not count.
bool rubs(int a, int b, bool alsoTwoOctaves)
{
    const int gap = std::abs(a - b);
    return gap == 1 || gap == 13 || (alsoTwoOctaves && gap == 25);
}

// Empty input gives no result, and on a tie the pitch listed first wins.
std::optional<int> nearestPitch(const std::vector<int>& pitches, int to)
{
    std::optional<int> best;
    for (const int pitch : pitches) {
        if (!best || std::abs(pitch - to) < std::abs(*best - to)) {
            best = pitch;
        }
    }
    return best;
}

std::set<int> classesOf(const std::optional<ChordTones>& chord)
{
    return chord ? BrassSection::chordPitchClasses(*chord) : std::set<int>{};
}

/// What one brass note is tested against while it looks for a new pitch.
struct ClashContext {
    std::set<int> chordClasses;
    std::set<int> melodyClasses;
    // Pitch classes played by the other parts that also belong to the current scale or the coming
    // chord.
    std::set<int> passingClasses;
    std::vector<int> otherParts;
    std::vector<int> bass;
    // Brass notes struck together with this one, without its octave doublings, since those move
    // with it.
    std::vector<int> restOfSection;
};

bool acceptsPitch(int c, Instrument instrument, int m, const ClashContext& context)
{
    const BrassRange range = clashRange(instrument);
    // The ceiling rises to `m`, so a note written above its usual range is not forced down into
    // it: a trumpet at 86 may still use pitches up to 86.
    if (c < range.low || c > std::max(range.high, m)) {
        return false;
    }
    const int pc = brassPitchClass(c);
    // Pitches outside the chord are allowed only above 51, and only if the melody or passing
    // classes hold them.
    if (!context.chordClasses.contains(pc)
        && !(c > 51 && (context.melodyClasses.contains(pc) || context.passingClasses.contains(pc)))) {
        return false;
    }
    const auto rubsAny = [c](const std::vector<int>& pitches, bool twoOctaves) {
        return std::ranges::any_of(pitches, [c, twoOctaves](int x) { return rubs(x, c, twoOctaves); });
    };
    return !rubsAny(context.otherParts, false) && !rubsAny(context.bass, false)
           && !rubsAny(context.restOfSection, true);
}

} // namespace

// Works in two passes: the first finds the closest earlier and later ticks of the same instrument,
// the second collects the notes within the window of those ticks. Notes struck together with the
// given one belong to neither side.
BrassClash::Neighbours BrassClash::neighbourChords(std::size_t index, std::span<const BrassNote> notes)
{
    const BrassNote& note = notes[index];
    std::optional<std::int64_t> previousTick;
    std::optional<std::int64_t> nextTick;
    for (std::size_t j = 0; j < notes.size(); ++j) {
        const BrassNote& other = notes[j];
        if (j == index || other.instrument != note.instrument
            || std::abs(other.tick - note.tick) <= togetherWindow) {
            continue;
        }
        if (other.tick < note.tick && (!previousTick || other.tick > *previousTick)) {
            previousTick = other.tick;
        }
        if (other.tick > note.tick && (!nextTick || other.tick < *nextTick)) {
            nextTick = other.tick;
        }
    }
    Neighbours neighbours;
    for (std::size_t j = 0; j < notes.size(); ++j) {
        const BrassNote& other = notes[j];
        if (j == index || other.instrument != note.instrument
            || std::abs(other.tick - note.tick) <= togetherWindow) {
            continue;
        }
        if (other.tick < note.tick && previousTick
            && std::abs(other.tick - *previousTick) <= togetherWindow) {
            neighbours.previous.push_back(other.midi);
        }
        if (other.tick > note.tick && nextTick && std::abs(other.tick - *nextTick) <= togetherWindow) {
            neighbours.next.push_back(other.midi);
        }
    }
    return neighbours;
}

// Rejects a move that opens a leap of more than an octave where there was none. From 70 to 73 with
// a neighbour at 60 the gap grows from 10 to 13, so it fails; a gap already above 12 does not
// block the move.
bool BrassClash::keepsVoiceLeading(std::size_t index, int to, std::span<const BrassNote> notes)
{
    const BrassNote& note = notes[index];
    const int m = note.midi;
    bool top = false;
    bool together = false;
    for (std::size_t j = 0; j < notes.size(); ++j) {
        if (j != index && notes[j].instrument == note.instrument
            && std::abs(notes[j].tick - note.tick) <= togetherWindow) {
            together = true;
            top = top || notes[j].midi > m;
        }
    }
    const bool isTop = together && !top;
    const Neighbours neighbours = neighbourChords(index, notes);
    std::vector<int> references;
    for (const std::vector<int>* chord : {&neighbours.previous, &neighbours.next}) {
        if (chord->empty()) {
            continue;
        }
        // The top note of a chord is compared with the top of the neighbouring chord, as both
        // belong to the same line; other notes are compared with the nearest pitch.
        references.push_back(isTop ? std::ranges::max(*chord) : *nearestPitch(*chord, m));
    }
    return std::ranges::none_of(references,
                                [&](int g) { return std::abs(g - to) > 12 && std::abs(g - m) <= 12; });
}

std::vector<BrassNote> resolveBrassClashes(std::vector<BrassNote> notes, std::span<const ChordEvent> keys,
                                           std::span<const GuitarStrum> guitar,
                                           std::span<const NoteEvent> bass, std::int64_t division,
                                           const BrassChordLookup& chords)
{
    if (keys.empty() && guitar.empty() && bass.empty()) {
        return notes;
    }
    std::vector<SoundingPart> parts;
    for (const ChordEvent& event : keys) {
        parts.push_back({event.tick, event.duration, event.midi});
    }
    for (const GuitarStrum& strum : guitar) {
        SoundingPart part{strum.tick, strum.duration, {}};
        for (const GuitarNote& note : strum.notes) {
            if (note.string >= 1 && note.string <= 6) {
                part.midi.push_back(GuitarVoicer::midiOf(note));
            }
        }
        parts.push_back(part);
    }

    for (std::size_t i = 0; i < notes.size(); ++i) {
        const BrassNote note = notes[i];
        const std::int64_t t = note.tick;
        const std::int64_t d = note.duration;
        const int m = note.midi;
        // A tuba note is not moved for its own clashes, but it can still shift as the octave
        // doubling of another note.
        if (note.instrument == Instrument::tuba) {
            continue;
        }
        // Probing 10 ticks after the attack ignores parts that are just ending and catches those
        // that enter slightly late.
        const std::int64_t probe = t + 10;
        // Parts entering in the last division / 8 ticks of the note are ignored; with a division
        // of 480 that is 60 ticks.
        const std::int64_t end = t + d - division / 8;
        ClashContext context;
        std::vector<int> soundingParts;
        for (const SoundingPart& part : parts) {
            const bool sounding = soundsAt(part.tick, part.duration, probe);
            if (sounding) {
                soundingParts.insert(soundingParts.end(), part.midi.begin(), part.midi.end());
            }
            // `otherParts` also takes in parts that enter while the note is held, whereas
            // `soundingParts` keeps only those present at the probe, for the second attempt below.
            if (sounding || (part.tick > probe && part.tick < end)) {
                context.otherParts.insert(context.otherParts.end(), part.midi.begin(), part.midi.end());
            }
        }
        for (const NoteEvent& low : bass) {
            if (soundsAt(low.tick, low.duration, probe)) {
                context.bass.push_back(static_cast<int>(low.midi));
            }
        }
        const auto clashes = [m](const std::vector<int>& pitches) {
            return std::ranges::any_of(pitches, [m](int x) { return rubs(x, m, false); });
        };
        if (!clashes(context.otherParts) && !clashes(context.bass)) {
            continue;
        }
        const std::optional<ChordTones> chord = chords(probe);
        if (!chord) {
            continue;
        }
        std::vector<std::size_t> doublings;
        for (std::size_t j = 0; j < notes.size(); ++j) {
            if (j == i || std::abs(notes[j].tick - t) > togetherWindow) {
                continue;
            }
            if (brassPitchClass(notes[j].midi - m) == 0) {
                doublings.push_back(j);
            } else {
                context.restOfSection.push_back(notes[j].midi);
            }
        }
        std::set<int> classes{brassPitchClass(m)};
        for (const int pitch : context.restOfSection) {
            classes.insert(brassPitchClass(pitch));
        }
        // Four distinct classes, all multiples of three semitones from the note, form a full
        // diminished seventh, such as 60, 63, 66, 69. It is left whole, because moving one note
        // would break its even spacing.
        const bool diminished = classes.size() == 4 && std::ranges::all_of(classes, [m](int pc) {
                                    return brassPitchClass(pc - m) % 3 == 0;
                                });
        if (diminished) {
            continue;
        }

        const BrassClash::Neighbours neighbours = BrassClash::neighbourChords(i, notes);
        const std::optional<int> previousNearest = nearestPitch(neighbours.previous, m);
        const std::optional<int> nextNearest = nearestPitch(neighbours.next, m);
        context.chordClasses = BrassSection::chordPitchClasses(*chord);
        std::set<int> scaleClasses;
        for (const int interval : BrassComposer::scale(*chord, std::nullopt)) {
            scaleClasses.insert(chord->pitchClass(interval));
        }
        // Looks half a division ahead, so a pitch that anticipates the next chord can count as a
        // passing one. Without a chord there, the current one stands in.
        const std::optional<ChordTones> coming = chords(probe + division / 2);
        const std::set<int> comingClasses =
            coming ? BrassSection::chordPitchClasses(*coming) : context.chordClasses;
        for (const int pitch : context.otherParts) {
            const int pc = brassPitchClass(pitch);
            if (scaleClasses.contains(pc) || comingClasses.contains(pc)) {
                context.passingClasses.insert(pc);
            }
        }
        const bool longNote = d > division;
        if (longNote) {
            context.melodyClasses = classesOf(chords(t + d / 2));
        }
        // A note longer than one division may move up to 7 semitones, a shorter one up to 4.
        const int width = longNote ? 7 : 4;
        std::optional<int> above;
        std::optional<int> below;
        // The nearest section notes on either side bound the search, so a moved note neither
        // crosses nor meets them.
        for (const int pitch : context.restOfSection) {
            if (pitch > m && (!above || pitch < *above)) {
                above = pitch;
            }
            if (pitch < m && (!below || pitch > *below)) {
                below = pitch;
            }
        }
        // If the neighbouring pitch lies outside the chord and within 2 semitones of the note,
        // that step must survive the move. With the note at 60 and such a neighbour at 61, only 59
        // to 63 remain possible.
        const auto resolvesByStep = [&](const std::optional<int>& neighbour, int c) {
            if (!neighbour || context.chordClasses.contains(brassPitchClass(*neighbour))
                || std::abs(*neighbour - m) > 2) {
                return true;
            }
            return std::abs(*neighbour - c) <= 2;
        };
        const auto accepted = [&](const ClashContext& tested) {
            std::vector<int> found;
            for (int c = m - width; c <= m + width; ++c) {
                if ((above && c >= *above) || (below && c <= *below)
                    || !acceptsPitch(c, note.instrument, m, tested)) {
                    continue;
                }
                const int shift = c - m;
                // A candidate counts only if all the doublings can make the same shift, each
                // within its own instrument's range and voice leading.
                const bool doublingsFit = std::ranges::all_of(doublings, [&](std::size_t j) {
                    return acceptsPitch(notes[j].midi + shift, notes[j].instrument, m, tested)
                           && BrassClash::keepsVoiceLeading(j, notes[j].midi + shift, notes);
                });
                if (doublingsFit && BrassClash::keepsVoiceLeading(i, c, notes)
                    && resolvesByStep(previousNearest, c) && resolvesByStep(nextNearest, c)) {
                    found.push_back(c);
                }
            }
            return found;
        };
        std::vector<int> candidates = accepted(context);
        // The second attempt drops the parts that enter later. Equal sizes mean there were none,
        // so a retry would give the same result. The original pitch can pass here if only a later
        // entry rubbed against it.
        if (candidates.empty() && soundingParts.size() != context.otherParts.size()) {
            ClashContext sounding = context;
            sounding.otherParts = soundingParts;
            candidates = accepted(sounding);
        }
        if (candidates.empty()) {
            continue;
        }
        int chosen = candidates.front();
        for (const int c : candidates) {
            // The candidates ascend and `<=` lets a later one replace an equal, so the higher
            // pitch wins a tie: 62 over 58 for a note at 60.
            if (std::abs(c - m) <= std::abs(chosen - m)) {
                chosen = c;
            }
        }
        const int shift = chosen - m;
        notes[i].midi = chosen;
        for (const std::size_t j : doublings) {
            notes[j].midi += shift;
        }
    }
    return notes;
}

// Maps the index of a note to the tick where its voice plays again; a note with no later one gets
// no entry. A voice is an instrument plus a rank counted from the top of the chord, so the notes
// need not arrive sorted.
std::map<std::size_t, std::int64_t> nextStartsByVoice(std::span<const BrassNote> notes, std::int64_t window)
{
    std::map<std::size_t, std::int64_t> next;
    for (const Instrument instrument : allBrassInstruments) {
        std::vector<std::size_t> indices;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            if (notes[i].instrument == instrument) {
                indices.push_back(i);
            }
        }
        std::ranges::stable_sort(indices, {}, [&notes](std::size_t i) { return notes[i].tick; });
        std::vector<std::vector<std::size_t>> clusters;
        for (const std::size_t i : indices) {
            // The window is measured from the first note of a cluster and does not chain: with a
            // window of 15, ticks 0, 10 and 20 give the clusters {0, 10} and {20}.
            if (clusters.empty() || notes[i].tick > notes[clusters.back().front()].tick + window) {
                clusters.push_back({i});
            } else {
                clusters.back().push_back(i);
            }
        }
        for (std::vector<std::size_t>& cluster : clusters) {
            std::ranges::stable_sort(cluster, std::greater<>(),
                                     [&notes](std::size_t i) { return notes[i].midi; });
        }
        for (std::size_t c = 0; c < clusters.size(); ++c) {
            for (std::size_t q = 0; q < clusters[c].size(); ++q) {
                // Chords too small to hold this rank are skipped. If chords of 3, 1 and 3 notes
                // follow each other, the second voice of the first goes on in the third.
                for (std::size_t later = c + 1; later < clusters.size(); ++later) {
                    if (clusters[later].size() > q) {
                        next[clusters[c][q]] = notes[clusters[later][q]].tick;
                        break;
                    }
                }
            }
        }
    }
    return next;
}

} // namespace qv
