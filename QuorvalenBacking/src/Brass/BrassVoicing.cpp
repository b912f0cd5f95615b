/*
 * Builds four-part brass chords, two trumpets followed by two trombones, as MIDI notes chosen from
 * a lead note or from the chord alone. The builders share the voice order set by
 * trumpetsOverTrombones, and all but lineVoicing and the out-of-scale case of harmonizedVoicing
 * finish in avoidClashes, which holds earlier voices fixed while it lowers later ones. No state is
 * kept between calls: ledHitVoicing gets its continuity from the previous voicing passed to it.
 * The builders do not call playable, so fitting notes to the instruments' ranges is a separate
 * step for the caller.
 */
#include "QuorvalenBacking/Brass/BrassVoicing.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassScales.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

namespace qv {
namespace {

using Instrument = BrassNote::Instrument;

/// The root of the chord in the low trombone register 41…52.
int placedRoot(int rootPitchClass)
{
    // Class 5 is the exception because the formula would put it at 53; it goes to 41 instead.
    // Class 0 gives 42 + 6 = 48.
    return rootPitchClass == 5 ? 41 : 42 + brassPitchClass(rootPitchClass - 42);
}

/// The first note from `from` down to `to` that `fits`.
std::optional<int> firstDown(int from, int to, const std::function<bool(int)>& fits)
{
    for (int x = from; x >= to; --x) {
        if (fits(x)) {
            return x;
        }
    }
    return std::nullopt;
}

// The order is relied on elsewhere: padVoicing takes the trombones by index 2 and 3, and
// avoidClashes never moves the first voice.
BrassVoicing trumpetsOverTrombones(int first, int second, int third, int fourth)
{
    return {{first, Instrument::trumpet},
            {second, Instrument::trumpet},
            {third, Instrument::trombone},
            {fourth, Instrument::trombone}};
}

// Sorting is needed because the fourth voice often lies above the third, which holds the root;
// afterwards the front is the highest note and the back the lowest.
std::vector<int> sortedDown(const BrassVoicing& voicing, Instrument instrument)
{
    std::vector<int> notes;
    for (const BrassVoice& voice : voicing) {
        if (voice.instrument == instrument) {
            notes.push_back(voice.midi);
        }
    }
    std::ranges::sort(notes, std::greater<>());
    return notes;
}

} // namespace

// Lowers each voice after the first to the next chord tone while it lies a semitone, or a semitone
// plus one or two octaves, below an earlier voice. With classes {0, 4, 7}, a 71 under a 72 moves
// to 67. The number and order of the voices stay the same.
BrassVoicing BrassSection::avoidClashes(BrassVoicing voicing, const ChordTones& chord)
{
    if (voicing.size() < 2) {
        return voicing;
    }
    const std::set<int> classes = chordPitchClasses(chord);
    for (std::size_t i = 1; i < voicing.size(); ++i) {
        int x = voicing[i].midi;
        const auto clashes = [&voicing, i](int note) {
            return std::any_of(voicing.begin(), voicing.begin() + static_cast<std::ptrdiff_t>(i),
                               [note](const BrassVoice& above) {
                                   const int gap = above.midi - note;
                                   return gap == 1 || gap == 13 || gap == 25;
                               });
        };
        for (int moves = 0; moves < 12 && clashes(x); ++moves) {
            do {
                // Stepping ends only on a chord tone, so chordPitchClasses has to return at least
                // one class.
                --x;
            } while (!classes.contains(brassPitchClass(x)));
        }
        // A voice at 39 or lower doubles the voice before it, whose own note is already final at
        // this point.
        if (x <= 39) {
            x = voicing[i - 1].midi;
        }
        voicing[i].midi = x;
    }
    return voicing;
}

// Folds each voice by octaves into its instrument's range. Voices that become equal are merged, so
// the result can be shorter than the input and fixed indexes no longer hold.
BrassVoicing BrassSection::playable(const BrassVoicing& voicing)
{
    BrassVoicing kept;
    for (BrassVoice voice : voicing) {
        const BrassRange range = brassPlayableRange(voice.instrument);
        while (voice.midi > range.high) {
            voice.midi -= 12;
        }
        while (voice.midi < range.low) {
            voice.midi += 12;
        }
        if (std::ranges::find(kept, voice) == kept.end()) {
            kept.push_back(voice);
        }
    }
    return kept;
}

// Each upper voice is the nearest chord tone 3 to 9 semitones below the one before. With root 0,
// classes {0, 4, 7} and lead 72 the result is 72, 67, 64, 48. The second voice may not repeat the
// lead's class, but the third may.
BrassVoicing BrassSection::hitVoicing(int lead, const ChordTones& chord)
{
    const std::set<int> classes = chordPitchClasses(chord);
    const int second =
        firstDown(lead - 3, lead - 9, [&](int x) {
            return classes.contains(brassPitchClass(x)) && brassPitchClass(x) != brassPitchClass(lead);
        }).value_or(lead - 5);
    const int third = firstDown(second - 3, second - 9, [&](int x) {
                          return classes.contains(brassPitchClass(x));
                      }).value_or(second - 4);
    return avoidClashes(trumpetsOverTrombones(lead, second, third, placedRoot(chord.root)), chord);
}

BrassVoicing BrassSection::quartalVoicing(int lead, const ChordTones& chord)
{
    const std::set<int> classes = chordPitchClasses(chord);
    std::set<int> withFourth = classes;
    // Over a minor third the note 5 semitones above the root also counts, but only for the first
    // test in fourthBelow. With root 0, classes {0, 3, 7, 10} and lead 70, this admits 65, and 60
    // follows below it.
    if (chord.third == 3) {
        withFourth.insert(chord.pitchClass(5));
    }
    const auto fourthBelow = [&](int above) {
        if (withFourth.contains(brassPitchClass(above - 5))) {
            return above - 5;
        }
        if (classes.contains(brassPitchClass(above - 7))) {
            return above - 7;
        }
        return firstDown(above - 3, above - 9, [&](int x) { return classes.contains(brassPitchClass(x)); })
            .value_or(above - 5);
    };
    const int second = fourthBelow(lead);
    return avoidClashes(trumpetsOverTrombones(lead, second, fourthBelow(second), placedRoot(chord.root)),
                        chord);
}

// Stacks chord tones closely below a lead that belongs to the chord or its scale. Lead 72 over
// classes {0, 4, 7, 10} gives 72, 70, 67, 64, and the last note then drops to 52.
BrassVoicing BrassSection::harmonizedVoicing(int lead, const ChordTones& chord)
{
    const std::set<int> classes = chordPitchClasses(chord);
    std::set<int> scaleClasses;
    for (const int interval : BrassComposer::scale(chord, std::nullopt)) {
        scaleClasses.insert(chord.pitchClass(interval));
    }
    const int leadClass = brassPitchClass(lead);
    const bool fits = classes.contains(leadClass) || scaleClasses.contains(leadClass);
    std::vector<int> notes{lead};
    if (fits) {
        for (int x = lead - 1; x >= lead - 12 && notes.size() < 4; --x) {
            const bool octaveOfOne =
                std::ranges::any_of(notes, [x](int voice) { return brassPitchClass(voice - x) == 0; });
            if (classes.contains(brassPitchClass(x)) && !octaveOfOne) {
                notes.push_back(x);
            }
        }
        while (notes.size() < 4) {
            notes.push_back(notes.back() - 3);
        }
    } else {
        // A lead outside chord and scale gets stacked minor thirds. This shape skips avoidClashes,
        // which would pull its lower voices onto chord tones.
        notes = {lead, lead - 3, lead - 6, lead - 9};
    }
    if (notes[3] > 51) {
        notes[3] -= 12;
    }
    const BrassVoicing voicing = trumpetsOverTrombones(notes[0], notes[1], notes[2], notes[3]);
    return fits ? avoidClashes(voicing, chord) : voicing;
}

// Picks each voice near its counterpart in the previous voicing, so that successive hits move by
// small steps; without a previous voicing it uses fixed reference notes.
BrassVoicing BrassSection::ledHitVoicing(const ChordTones& chord, const std::optional<BrassVoicing>& previous)
{
    const std::set<int> classes = voicingPitchClasses(chord);
    const std::vector<int> trumpets =
        previous ? sortedDown(*previous, Instrument::trumpet) : std::vector<int>{};
    const std::vector<int> trombones =
        previous ? sortedDown(*previous, Instrument::trombone) : std::vector<int>{};

    int top = 72;
    double bestScore = -1;
    for (int x = 67; x <= 76; ++x) {
        if (!classes.contains(brassPitchClass(x))) {
            continue;
        }
        // Closeness to the last top trumpet dominates, with a mild pull towards 72. After a 69,
        // note 67 scores 2 + 1.5 and 71 scores 2 + 0.3, so 71 wins. On a tie the lower note stays.
        const double score =
            trumpets.empty() ? std::abs(x - 72) : std::abs(x - trumpets[0]) + 0.3 * std::abs(x - 72);
        if (bestScore < 0 || score < bestScore) {
            top = x;
            bestScore = score;
        }
    }

    std::optional<int> second;
    for (int x = top - 3; x >= top - 9; --x) {
        if (!classes.contains(brassPitchClass(x))) {
            continue;
        }
        // Without two earlier trumpets there is nothing to follow, so the highest chord tone in
        // the window is taken.
        if (trumpets.size() < 2) {
            second = x;
            break;
        }
        if (!second || std::abs(x - trumpets[1]) < std::abs(*second - trumpets[1])) {
            second = x;
        }
    }
    const int secondNote = second.value_or(top - 5);

    int root = placedRoot(chord.root);
    if (!trombones.empty()) {
        const int lowest = trombones.back();
        if (root + 12 <= 52 && std::abs(root + 12 - lowest) < std::abs(root - lowest)) {
            // A root at 52 can drop to 40 when that is nearer the previous lowest trombone: for 45
            // the distances are 5 and 7.
            root += 12;
        } else if (root - 12 >= 40 && std::abs(root - 12 - lowest) < std::abs(root - lowest)) {
            root -= 12;
        }
    }

    // Default for the upper trombone: the seventh, else the fifth, else 7 semitones above the
    // root. Root 50 with a seventh of 10 gives 60, which folds down to 48.
    int fourth = root + (chord.seventh ? *chord.seventh : chord.fifth.value_or(7));
    if (fourth >= 59) {
        fourth -= 12;
    }
    if (trombones.size() >= 2) {
        std::set<int> colour;
        if (chord.third) {
            colour.insert(chord.pitchClass(*chord.third));
        }
        if (chord.seventh || chord.fifth) {
            colour.insert(chord.pitchClass(chord.seventh ? *chord.seventh : *chord.fifth));
        }
        std::optional<int> best;
        // The window keeps this voice at least 3 semitones above the root and below the second
        // trumpet. If it is empty or holds no colour tone, the default stands.
        for (int x = std::max(46, root + 3); x <= std::min(60, secondNote - 3); ++x) {
            if (colour.contains(brassPitchClass(x))
                && (!best || std::abs(x - trombones[0]) < std::abs(*best - trombones[0]))) {
                best = x;
            }
        }
        fourth = best.value_or(fourth);
    }
    return avoidClashes(trumpetsOverTrombones(top, secondNote, root, fourth), chord);
}

// Doubles the line in unisons and octaves, so no gap can be one that avoidClashes looks for. A
// chord tone at 72 gives 72, 60, 60, 48; a note outside the chord keeps both trombones in unison.
BrassVoicing BrassSection::lineVoicing(int top, const ChordTones& chord)
{
    const int second = top >= 67 ? top - 12 : top;
    const int e = top - 12 < 66 ? top - 12 : top - 24;
    if (isOutsideChord(top, chord)) {
        const int x = e >= 52 ? e : (top >= e + 12 ? e + 12 : e);
        return trumpetsOverTrombones(top, second, x, x);
    }
    return trumpetsOverTrombones(top, second, e, e >= 52 ? e - 12 : e);
}

// Chooses the guide tone from 62 to 69 nearest to `near`, the lower one on a tie, and puts a
// different guide tone below it, or else the root or fifth.
BrassVoicing BrassSection::padVoicing(const ChordTones& chord, int near)
{
    const std::set<int> guides = guideTones(chord);
    int top = 65;
    std::optional<int> bestDistance;
    for (int x = 62; x <= 69; ++x) {
        if (guides.contains(brassPitchClass(x)) && (!bestDistance || std::abs(x - near) < *bestDistance)) {
            top = x;
            bestDistance = std::abs(x - near);
        }
    }
    const int rootClass = chord.pitchClass(0);
    const int fifthClass = chord.pitchClass(chord.fifth.value_or(7));
    std::optional<int> second = firstDown(top - 3, top - 9, [&](int x) {
        return guides.contains(brassPitchClass(x)) && brassPitchClass(x) != brassPitchClass(top);
    });
    if (!second) {
        second = firstDown(top - 3, top - 9, [&](int x) {
            return brassPitchClass(x) == rootClass || brassPitchClass(x) == fifthClass;
        });
    }
    // Only the two trombones are used from this voicing. They were checked against other trumpets,
    // so the combined chord goes through avoidClashes again.
    const BrassVoicing lower = ledHitVoicing(chord, std::nullopt);
    return avoidClashes(
        {{top, Instrument::trumpet}, {second.value_or(top - 5), Instrument::trumpet}, lower[2], lower[3]},
        chord);
}

} // namespace qv
