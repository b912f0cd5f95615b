/*
 * Derives from a chord the pitch sets and scales that brass parts are written and checked with,
 * and turns scale degrees into pitches. The set functions differ in whether they fill in a missing
 * third or fifth and in whether a flat thirteenth replaces the perfect fifth. BrassComposer builds
 * on them: scale() supplies the intervals that note() indexes, and nearestChordTone() searches the
 * chord's pitch classes.
 */
#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassScales.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {
namespace {

/// The fifth as sounded: the flat thirteenth over a perfect fifth sounds as 8.
int brassFifth(const ChordTones& chord, int missing)
{
    const int fifth = chord.fifth.value_or(missing);
    return fifth == 7 && chord.hasTension(8) ? 8 : fifth;
}

std::vector<int> defaultScale(const ChordTones& chord)
{
    // The lowered fifth is tested before the third and seventh, so it decides the scale whatever
    // those are.
    if (chord.fifth == 6) {
        return {0, 2, 3, 5, 6, 8, 10};
    }
    if (chord.third == 3) {
        return chord.seventh == 9 ? std::vector<int>{0, 2, 3, 5, 7, 9, 11}
                                  : std::vector<int>{0, 2, 3, 5, 7, 9, 10};
    }
    if (chord.seventh == 10) {
        if (chord.hasTension(3)) {
            return {0, 1, 3, 4, 6, 8, 10};
        }
        if (chord.hasTension(1)) {
            return {0, 1, 4, 5, 7, 8, 10};
        }
        if (chord.hasTension(8)) {
            return {0, 2, 4, 5, 8, 10};
        }
        return {0, 2, 4, 5, 7, 9, 10};
    }
    return {0, 2, 4, 5, 7, 9, 11};
}

} // namespace

// A missing third or fifth is filled in as 4 or 7, so the root, a third and a fifth are always
// represented.
std::set<int> BrassSection::chordPitchClasses(const ChordTones& chord)
{
    std::set<int> classes{chord.pitchClass(0), chord.pitchClass(chord.third.value_or(4)),
                          chord.pitchClass(brassFifth(chord, 7))};
    if (chord.seventh) {
        classes.insert(chord.pitchClass(*chord.seventh));
    }
    return classes;
}

// Unlike chordPitchClasses, this keeps chord order and uses the written fifth, even when tension 8
// is present.
std::vector<int> BrassSection::chordToneList(const ChordTones& chord)
{
    std::vector<int> tones{chord.pitchClass(0), chord.pitchClass(chord.third.value_or(4)),
                           chord.pitchClass(chord.fifth.value_or(7))};
    if (chord.seventh) {
        tones.push_back(chord.pitchClass(*chord.seventh));
    }
    return tones;
}

// Holds only what the chord names: nothing is filled in for a missing third or fifth.
std::set<int> BrassSection::voicingPitchClasses(const ChordTones& chord)
{
    std::set<int> classes{chord.pitchClass(0)};
    if (chord.third) {
        classes.insert(chord.pitchClass(*chord.third));
    }
    if (chord.fifth) {
        classes.insert(chord.pitchClass(brassFifth(chord, 7)));
    }
    if (chord.seventh) {
        classes.insert(chord.pitchClass(*chord.seventh));
    }
    return classes;
}

// The third and seventh define the chord's quality; without a seventh the written fifth takes its
// place.
std::set<int> BrassSection::guideTones(const ChordTones& chord)
{
    std::set<int> guides;
    if (chord.third) {
        guides.insert(chord.pitchClass(*chord.third));
    }
    if (chord.seventh) {
        guides.insert(chord.pitchClass(*chord.seventh));
    } else if (chord.fifth) {
        guides.insert(chord.pitchClass(*chord.fifth));
    }
    return guides;
}

bool BrassSection::isOutsideChord(int midi, const ChordTones& chord)
{
    const std::vector<int> tones = chordToneList(chord);
    return std::ranges::find(tones, brassPitchClass(midi)) == tones.end();
}

// The result follows the order of the pitch classes, not of the intervals, which is why scale()
// sorts it.
std::vector<int> BrassSection::intervals(const std::set<int>& pitchClasses, const ChordTones& chord)
{
    std::vector<int> above;
    for (const int pitchClass : pitchClasses) {
        above.push_back(brassPitchClass(pitchClass - chord.root));
    }
    return above;
}

std::vector<int> BrassComposer::scale(const ChordTones& chord,
                                      const std::optional<std::set<int>>& pitchClasses)
{
    if (!pitchClasses || pitchClasses->empty()) {
        return defaultScale(chord);
    }
    std::vector<int> chosen = BrassSection::intervals(*pitchClasses, chord);
    std::ranges::sort(chosen);
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

// Puts the root in the octave nearest `anchor`, within 48 to 76 and the lower on a tie, then
// writes it back to `anchor`, so successive calls stay in the same region.
int BrassComposer::note(int degree, const ChordTones& chord, const std::vector<int>& scale, int& anchor)
{
    int rootNote = 60;
    int bestDistance = -1;
    for (int candidate = 48; candidate <= 76; ++candidate) {
        const int distance = std::abs(candidate - anchor);
        if (brassPitchClass(candidate) == chord.root && (bestDistance < 0 || distance < bestDistance)) {
            rootNote = candidate;
            bestDistance = distance;
        }
    }
    anchor = rootNote;
    if (scale.empty()) {
        return rootNote;
    }
    const auto n = static_cast<int>(scale.size());
    // Rounding down lets negative degrees continue below the root. With seven scale notes and root
    // 60, degree -1 gives octave -1 and index 6, so 60 + 11 - 12 = 59 in a major scale; degree 8
    // gives 60 + 2 + 12 = 74.
    const int octaves = static_cast<int>(std::floor(static_cast<double>(degree) / n));
    return rootNote + scale[static_cast<std::size_t>(((degree % n) + n) % n)] + 12 * octaves;
}

int BrassComposer::nearestChordTone(int midi, const ChordTones& chord)
{
    const std::set<int> classes = BrassSection::chordPitchClasses(chord);
    // Six semitones each way cover all twelve pitch classes. The upper note is tested first, so it
    // wins a tie.
    for (int distance = 0; distance <= 6; ++distance) {
        if (classes.contains(brassPitchClass(midi + distance))) {
            return midi + distance;
        }
        if (classes.contains(brassPitchClass(midi - distance))) {
            return midi - distance;
        }
    }
    return midi;
}

} // namespace qv
