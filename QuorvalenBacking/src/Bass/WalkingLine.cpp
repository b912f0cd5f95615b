/*
 * Builds one group of bass notes over a single chord: a start note, middle notes chosen one after
 * another and, when a following chord is given, usually a last note that leads into it. walkGroup
 * fixes the start and the end before the middle, because each middle step steers towards the end
 * note, or back towards the start when there is none. The chord and scale notes are worked out
 * once per group and shared by all its steps. Random draws are keyed by the caller's key, the bass
 * and, for middle notes, the step.
 */
#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Parts/StableRandom.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace qv::BassLine {
namespace {

using Notes = std::vector<std::int64_t>;

std::int64_t distance(std::int64_t a, std::int64_t b)
{
    return std::llabs(a - b);
}

bool contains(const std::vector<int>& values, std::int64_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

/// The scale a walking line fills its steps from, in intervals above the root.
std::vector<int> walkingScale(const ChordTones& t)
{
    // An absent third, fifth or seventh is an empty optional and equals none of the numbers tested
    // here, so a chord without them ends at the last scale.
    if (t.third == 3) {
        if (t.fifth == 6) {
            return t.seventh == 10 ? std::vector<int>{0, 1, 3, 5, 6, 8, 10}
                                   : std::vector<int>{0, 2, 3, 5, 6, 8, 9, 11};
        }
        return t.seventh == 9 || t.seventh == 11 ? std::vector<int>{0, 2, 3, 5, 7, 9, 11}
                                                 : std::vector<int>{0, 2, 3, 5, 7, 9, 10};
    }
    if (t.third == 4 && t.fifth == 8) {
        return {0, 2, 4, 6, 8, 10};
    }
    if (t.seventh == 10) {
        if (t.hasTension(3) && t.third == 4) {
            return {0, 1, 3, 4, 6, 8, 10};
        }
        if (t.hasTension(1)) {
            return {0, 1, 4, 5, 7, 8, 10};
        }
        if (t.hasTension(8)) {
            return {0, 2, 4, 7, 8, 10};
        }
        return {0, 2, 4, 7, 9, 10};
    }
    if (t.third == 5) {
        return {0, 2, 5, 7, 9, 10};
    }
    return {0, 2, 4, 7, 9, 11};
}

/// Every register note whose pitch class is the root plus one of `intervals`, ascending.
Notes registerNotes(const ChordTones& tones, const std::vector<int>& intervals)
{
    std::vector<int> pitchClasses;
    for (const int interval : intervals) {
        pitchClasses.push_back(tones.pitchClass(interval));
    }
    Notes notes;
    for (std::int64_t note = lowestNote; note <= highestNote; ++note) {
        if (contains(pitchClasses, note % 12)) {
            notes.push_back(note);
        }
    }
    return notes;
}

/// The note of `notes` nearest to `near` that `accept` lets through, the lower on a tie.
template <typename Accept>
std::optional<std::int64_t> nearestOf(const Notes& notes, std::int64_t near, Accept accept)
{
    std::optional<std::int64_t> best;
    for (const std::int64_t note : notes) {
        if (accept(note) && (!best || distance(note, near) < distance(*best, near))) {
            best = note;
        }
    }
    return best;
}

struct WalkNotes {
    Notes chord;
    Notes scale;
    std::vector<int> chordPitchClasses;
};

// Keeps two views of the chord. `chord` and `scale` are the pools that notes are picked from,
// while `chordPitchClasses` decides what counts as a chord pitch when a candidate's neighbours are
// tested. A major seventh (11) is taken out of both pools but stays in the pitch classes.
WalkNotes walkNotes(const ChordTones& tones)
{
    WalkNotes notes;
    // A missing seventh becomes a second 0, which changes nothing because registerNotes only tests
    // membership.
    std::vector<int> chordIntervals{0, tones.third.value_or(4), tones.fifth.value_or(7),
                                    tones.seventh.value_or(0)};
    std::erase(chordIntervals, 11);
    notes.chord = registerNotes(tones, chordIntervals);
    std::vector<int> scale = walkingScale(tones);
    if (tones.seventh == 11) {
        std::erase(scale, 11);
    }
    notes.scale = registerNotes(tones, scale);
    const int fifth = tones.fifth ? *tones.soundingFifth() : 7;
    std::vector<int> pitchIntervals{0, tones.third.value_or(4), fifth};
    if (tones.seventh) {
        pitchIntervals.push_back(*tones.seventh);
    }
    for (const int interval : pitchIntervals) {
        notes.chordPitchClasses.push_back(tones.pitchClass(interval));
    }
    return notes;
}

// A fresh start takes the bass note nearest the reference. A continued group moves to the nearest
// chord note of another pitch class, so it does not repeat the reference; if all chord notes share
// that class, the nearest of them is used.
std::int64_t firstNote(const ChordTones& tones, const WalkNotes& notes, std::int64_t reference,
                       bool continues)
{
    if (!continues) {
        return nearestNote(tones.bass, reference);
    }
    if (notes.chord.empty()) {
        return reference;
    }
    const auto other =
        nearestOf(notes.chord, reference, [reference](std::int64_t n) { return n % 12 != reference % 12; });
    return other ? *other : *nearestOf(notes.chord, reference, [](std::int64_t) { return true; });
}

// Looks for a scale note one or two semitones from the target, preferring the side the line
// arrives from. With target 40 and first 45 the line falls, so 41 or 42 is tried before 39 or 38.
// The scale is ascending, so the last match below and the first match above are the closest ones.
std::int64_t scaleNeighbour(const Notes& scale, std::int64_t target, std::int64_t first)
{
    std::optional<std::int64_t> below;
    std::optional<std::int64_t> above;
    for (const std::int64_t note : scale) {
        if (note >= target - 2 && note <= target - 1) {
            below = note;
        }
        if (!above && note >= target + 1 && note <= target + 2) {
            above = note;
        }
    }
    const auto preferred = target < first ? above : below;
    const auto other = target < first ? below : above;
    return preferred ? *preferred : other ? *other : target - 1;
}

/// The note that leads into the next chord, when there is one.
std::optional<std::int64_t> endNote(const ChordTones& tones, const WalkNotes& notes, std::int64_t first,
                                    const ChordTones* target, std::int64_t key)
{
    if (target == nullptr) {
        return std::nullopt;
    }
    // When the bass stays the same, the group ends on another chord note, so that the next root is
    // not anticipated. An empty result makes walkGroup treat the group as having no end.
    if (target->bass == tones.bass) {
        return nearestOf(notes.chord, first, [&tones](std::int64_t n) { return n % 12 != tones.bass; });
    }
    const std::int64_t t = nearestNote(target->bass, first);
    const double r = stableRandom({key, tones.bass, 2});
    std::int64_t end = 0;
    if (r < 0.45) {
        end = t - 1;
    } else if (r < 0.65) {
        end = t + 1;
    } else if (r < 0.85) {
        end = scaleNeighbour(notes.scale, t, first);
    } else {
        // Both choices are the fifth of the target's bass, an octave apart. For t = 36 and first =
        // 38, 43 is 5 away and 31 is 7 away, so 43 wins if the register reaches it; a tie goes to
        // the lower one.
        end = t + 7 <= highestNote && distance(t + 7, first) < distance(t - 5, first) ? t + 7 : t - 5;
    }
    if (end < lowestNote || end > highestNote) {
        end = t - 1 <= 27 ? t + 1 : t - 1;
    }
    return end;
}

// Heads for the aim but turns back near the edges of the register: from 46 the line goes down even
// if the aim is 48, and from 30 it goes up even if the aim is 28.
bool goesUp(std::int64_t p, std::int64_t aim)
{
    if (p < aim) {
        return p <= 45;
    }
    if (p == aim) {
        return aim < 38;
    }
    return p < 31;
}

// What stays constant over the middle steps of one group. `tones` and `notes` are references, so
// both must outlive it. `aim` is the end note, or the first note when `hasEnd` is false, and
// `steps` counts the middle notes only.
struct MiddleStep {
    const ChordTones& tones;
    const WalkNotes& notes;
    std::int64_t count;
    std::int64_t key;
    std::int64_t aim;
    bool hasEnd;
    std::int64_t steps;
};

std::int64_t middleNote(const MiddleStep& walk, std::int64_t p, std::int64_t s)
{
    const bool up = goesUp(p, walk.aim);
    // Chord notes alone are used when about three semitones per remaining move cannot reach the
    // aim. With steps = 2 and s = 1 the limit is 6, so a distance of 7 triggers it.
    const bool chordLeap = 3 * (walk.steps - s + 1) < distance(walk.aim, p);
    const bool secondStep = walk.count == 4 && s == 1;
    Notes pool = chordLeap ? walk.notes.chord : walk.notes.scale;
    // The third note of a four-note group may draw on both pools. A note found in both is listed
    // twice, and sorting puts the copies side by side.
    if (!chordLeap && secondStep) {
        pool = walk.notes.chord;
        pool.insert(pool.end(), walk.notes.scale.begin(), walk.notes.scale.end());
    }
    const auto isChordPitch = [&walk](std::int64_t note) {
        return contains(walk.notes.chordPitchClasses, ((note % 12) + 12) % 12);
    };
    Notes candidates;
    for (const std::int64_t note : pool) {
        const bool side = up ? note > p : note < p;
        // The aim is held back so that the line does not reach it early. A note outside the chord
        // must also not lie a semitone from a chord pitch: over 0, 4, 7, 10 a 2 passes, but a 9 is
        // dropped because of the 10.
        if (side && note != walk.aim
            && (isChordPitch(note) || (!isChordPitch(note + 1) && !isChordPitch(note - 1)))) {
            candidates.push_back(note);
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [p](std::int64_t a, std::int64_t b) { return distance(a, p) < distance(b, p); });
    std::int64_t note = up ? p + 2 : p - 2;
    if (!candidates.empty()) {
        note = candidates[0];
        if (candidates.size() >= 2 && stableRandom({walk.key, walk.tones.bass, s, 3}) < 0.33) {
            const std::int64_t second = candidates[1];
            const bool overshoots = walk.hasEnd && (up ? second > walk.aim + 2 : second < walk.aim - 2);
            if (distance(second, p) <= 5 && !overshoots) {
                note = second;
            }
        }
    }
    // The third of four notes favours the chord: the nearest chord note less than 5 semitones away
    // replaces whichever candidate was picked above.
    if (secondStep) {
        const auto chordTone = std::find_if(candidates.begin(), candidates.end(), [&walk](std::int64_t n) {
            return std::find(walk.notes.chord.begin(), walk.notes.chord.end(), n) != walk.notes.chord.end();
        });
        if (chordTone != candidates.end() && distance(*chordTone, p) < 5) {
            note = *chordTone;
        }
    }
    // An occasional octave leap overrides the earlier choice, but not on the last middle step,
    // which leaves at least one more step to approach the aim.
    if (s + 1 < walk.steps && stableRandom({walk.key, walk.tones.bass, s, 7}) < 0.06) {
        const std::int64_t leap = p + 12 > highestNote ? p - 12 : p + 12;
        const bool chordToneClass = std::any_of(walk.notes.chord.begin(), walk.notes.chord.end(),
                                                [leap](std::int64_t n) { return n % 12 == leap % 12; });
        if (leap >= lowestNote && leap <= highestNote && chordToneClass) {
            note = leap;
        }
    }
    return std::clamp(note, lowestNote, highestNote);
}

} // namespace

std::vector<std::int64_t> walkGroup(const ChordTones& tones, std::int64_t count, std::int64_t reference,
                                    bool continues, const ChordTones* target, std::int64_t key)
{
    if (count < 1) {
        return {};
    }
    const WalkNotes notes = walkNotes(tones);
    const std::int64_t first = firstNote(tones, notes, reference, continues);
    if (count == 1) {
        return {first};
    }
    const std::optional<std::int64_t> end = endNote(tones, notes, first, target, key);
    // The first note and the end note are not steps: a count of 4 leaves 2 middle notes with an
    // end and 3 without.
    const std::int64_t steps = end ? count - 2 : count - 1;
    const MiddleStep walk{tones, notes, count, key, end.value_or(first), end.has_value(), steps};
    std::vector<std::int64_t> line{first};
    std::int64_t previous = first;
    for (std::int64_t s = 0; s < steps; ++s) {
        previous = middleNote(walk, previous, s);
        line.push_back(previous);
    }
    if (end) {
        line.push_back(*end);
    }
    line.resize(
        static_cast<std::size_t>(std::min<std::int64_t>(count, static_cast<std::int64_t>(line.size()))));
    return line;
}

} // namespace qv::BassLine
