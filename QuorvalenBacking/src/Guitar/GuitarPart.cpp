/*
 * Turns chords, scales and wanted pitches into playable string and fret positions for the guitar
 * part. The common path is to list candidates, drop those that cannot be fretted or that rub
 * against notes already sounding, and keep the one nearest a target fret. An empty result tells
 * the caller that nothing fits. The functions hold no state of their own: what must last from one
 * stroke to the next, such as the sixth motion and the dice, is passed in by reference and
 * updated, so the order of those calls shapes the result.
 */
#include "QuorvalenBacking/Guitar/GuitarPart.h"

#include <algorithm>
#include <cmath>

namespace qv::GuitarPart {

namespace {

// The remainder of a negative number is negative in C++, and differences such as note - open can
// be negative: -3 becomes 9 here.
int floorPitchClass(int midi)
{
    return ((midi % 12) + 12) % 12;
}

template <typename Keep> Grip filterGrip(const Grip& grip, Keep&& keep)
{
    Grip kept;
    std::copy_if(grip.begin(), grip.end(), std::back_inserter(kept), keep);
    return kept;
}

/// The candidate whose fret is closest to the target; the earlier on a tie.
std::optional<GuitarNote> closestFret(const std::vector<GuitarNote>& candidates, double target)
{
    std::optional<GuitarNote> best;
    for (const GuitarNote& candidate : candidates) {
        if (!best || std::abs(candidate.fret - target) < std::abs(best->fret - target)) {
            best = candidate;
        }
    }
    return best;
}

int riffInterval(int degree, const ChordTones& tones)
{
    // Degrees outside 0 to 5 are held to the nearest end. A chord without a third or fifth gets 4
    // or 7 semitones, and one without a seventh gets the octave, so each degree yields a note.
    switch (std::clamp(degree, 0, 5)) {
    case 0:
        return 0;
    case 1:
        return tones.third.value_or(4);
    case 2:
        return tones.fifth.value_or(7);
    case 3:
        return tones.seventh.value_or(12);
    case 4:
        return 12;
    default:
        return 14;
    }
}

} // namespace

bool notesClash(int a, int b)
{
    const int distance = std::abs(a - b);
    // A semitone counts as a clash, also when widened by one or two octaves. A major seventh, 11
    // semitones, does not.
    return distance == 1 || distance == 13 || distance == 25;
}

bool clashesWithAny(int midi, const std::vector<int>& notes)
{
    return std::any_of(notes.begin(), notes.end(), [&](int other) { return notesClash(midi, other); });
}

int midi(const GuitarNote& position)
{
    return GuitarVoicer::midiOf(position);
}

double meanFret(const Grip& grip)
{
    if (grip.empty()) {
        return 0;
    }
    double sum = 0;
    for (const GuitarNote& note : grip) {
        sum += note.fret;
    }
    return sum / static_cast<double>(grip.size());
}

Grip near(const std::optional<Grip>& grip, const Grip& fallback, double region)
{
    // The earlier grip is kept only while its mean fret lies within 3 of the region, both ends
    // included; otherwise the hand starts again from the fallback.
    return grip && std::abs(GuitarVoicer::meanFret(*grip) - region) <= 3 ? *grip : fallback;
}

std::optional<std::size_t> closestIndex(const std::vector<Grip>& grips, std::size_t from, std::size_t to,
                                        double target)
{
    std::optional<std::size_t> best;
    // Searches from up to but not including to, cut at the end of the list. The index returned
    // counts from the start of the whole list, and the lower one wins a tie.
    for (std::size_t i = from; i < to && i < grips.size(); ++i) {
        if (!best || std::abs(meanFret(grips[i]) - target) < std::abs(meanFret(grips[*best]) - target)) {
            best = i;
        }
    }
    return best;
}

std::optional<Grip> closestToRegion(const std::vector<Grip>& grips, double region)
{
    // Regions above 7 are treated as 7, and the distance is taken from a grip's first note, not
    // its mean fret, so the order of notes inside a grip matters.
    const double target = std::min(region, 7.0);
    std::optional<Grip> best;
    for (const Grip& grip : grips) {
        if (grip.empty()) {
            continue;
        }
        if (!best || std::abs(grip.front().fret - target) < std::abs(best->front().fret - target)) {
            best = grip;
        }
    }
    return best;
}

double pairDistance(const Grip& grip, double target)
{
    // Using at() makes a grip with fewer than two notes throw instead of reading past its end.
    return std::abs((grip.at(0).fret + grip.at(1).fret) * 0.5 - target);
}

Grip keepPitchClasses(const Grip& grip, const std::set<int>& classes)
{
    return filterGrip(
        grip, [&](const GuitarNote& note) { return classes.count(floorPitchClass(midi(note))) != 0; });
}

Grip dropPitchClasses(const Grip& grip, const std::set<int>& classes)
{
    return filterGrip(
        grip, [&](const GuitarNote& note) { return classes.count(floorPitchClass(midi(note))) == 0; });
}

Grip dropClashingNotes(const Grip& grip, const std::vector<int>& avoid)
{
    return filterGrip(grip, [&](const GuitarNote& note) { return !clashes(note, avoid); });
}

std::vector<Grip> clearGrips(const std::vector<Grip>& grips, const std::vector<int>& avoid)
{
    std::vector<Grip> clear;
    std::copy_if(grips.begin(), grips.end(), std::back_inserter(clear), [&](const Grip& grip) {
        // One clashing note discards the whole grip, whereas dropClashingNotes removes just that
        // note. An empty grip passes.
        return std::none_of(grip.begin(), grip.end(),
                            [&](const GuitarNote& note) { return clashes(note, avoid); });
    });
    return clear;
}

bool clashes(const GuitarNote& position, const std::vector<int>& notes)
{
    return clashesWithAny(midi(position), notes);
}

bool isScaleColour(int note, const std::set<int>& scale, const ChordTones& tones,
                   const std::vector<int>& avoid)
{
    // Missing thirds and fifths are filled in as 4 and 7 semitones, so those notes are not taken
    // for colours even over a chord that leaves them out. In C major over a plain C triad, 62 is a
    // colour and 64 is not.
    std::set<int> chordTones{tones.root, tones.pitchClass(tones.third.value_or(4)),
                             tones.pitchClass(tones.soundingFifth().value_or(7))};
    if (tones.seventh) {
        chordTones.insert(tones.pitchClass(*tones.seventh));
    }
    const int pitchClass = floorPitchClass(note);
    return scale.count(pitchClass) != 0 && chordTones.count(pitchClass) == 0 && !clashesWithAny(note, avoid);
}

std::optional<GuitarNote> place(int note, int lowString, int highString, double target)
{
    std::vector<GuitarNote> candidates;
    for (int string = lowString; string <= highString; ++string) {
        const int fret = note - GuitarVoicer::openStrings[static_cast<std::size_t>(string - 1)];
        // Open strings are left out, so a note equal to a string's open pitch must find its place
        // on another string.
        if (fret >= 1 && fret <= 12) {
            candidates.push_back({string, fret});
        }
    }
    return closestFret(candidates, target);
}

std::optional<GuitarNote> riffNote(int degree, const ChordTones& tones, int lowString, int highString,
                                   std::optional<double> target)
{
    int root = 50;
    // Puts the root between 50 and 61: a root class of 9 gives 57. The loop ends only on a match,
    // so tones.root must be in 0 to 11.
    if (tones.root != 2) {
        root = 51;
        while (root % 12 != tones.root) {
            ++root;
        }
    }
    const int note = root + riffInterval(degree, tones);
    std::vector<GuitarNote> candidates;
    // The written octave comes first, then the lower and the upper. closestFret keeps the earlier
    // candidate on a tie, so this order decides between equal distances, but a nearer fret in
    // another octave still wins.
    for (const int shift : {0, -12, 12}) {
        for (int string = lowString; string <= highString; ++string) {
            const int fret = note + shift - GuitarVoicer::openStrings[static_cast<std::size_t>(string - 1)];
            if (fret >= 1 && fret <= 12) {
                candidates.push_back({string, fret});
            }
        }
    }
    return closestFret(candidates, target.value_or(7));
}

std::vector<int> passingNotes(int from, int to, int step, const std::set<int>& scale,
                              const std::vector<int>& avoid)
{
    std::vector<int> notes;
    // A zero step would loop forever, and a step pointing away from the goal has nothing to pass
    // through.
    if (step == 0 || (to - from) * step < 0) {
        return notes;
    }
    // The start is included and the goal is not: from 60 to 64 by 1 in C major gives 60 and 62.
    for (int note = from; step > 0 ? note < to : note > to; note += step) {
        if (scale.count(floorPitchClass(note)) != 0 && !clashesWithAny(note, avoid)) {
            notes.push_back(note);
        }
    }
    return notes;
}

std::optional<GuitarNote> firstClearNote(const std::vector<int>& degrees,
                                         const std::function<std::optional<GuitarNote>(int)>& placeDegree,
                                         const std::vector<int>& avoid)
{
    // The order of the degrees is their priority; later ones are not placed once a clear note is
    // found.
    for (const int degree : degrees) {
        const auto position = placeDegree(degree);
        if (position && !clashes(*position, avoid)) {
            return position;
        }
    }
    return std::nullopt;
}

std::optional<int> middleNote(const std::vector<int>& notes, int a, int b)
{
    // Integer division drops the half: 60 and 65 give 62. With 61 and 63 both one away, the one
    // listed first is kept.
    const int middle = (a + b) / 2;
    std::optional<int> best;
    for (const int note : notes) {
        if (!best || std::abs(note - middle) < std::abs(*best - middle)) {
            best = note;
        }
    }
    return best;
}

std::optional<GuitarNote> thumbNote(int note, const std::set<int>& usedStrings, const std::vector<int>& avoid,
                                    double target)
{
    std::vector<GuitarNote> candidates;
    for (const int string : {6, 5}) {
        if (usedStrings.count(string) != 0) {
            continue;
        }
        const int open = GuitarVoicer::openStrings[static_cast<std::size_t>(string - 1)];
        // Only the pitch class of the note counts, so the bass may sound in another octave: over
        // an open string at 40, both 45 and 57 give fret 5.
        const int fret = floorPitchClass(note - open);
        const bool rubs = std::any_of(avoid.begin(), avoid.end(), [&](int other) {
            const int distance = std::abs(open + fret - other);
            return distance == 1 || distance == 13;
        });
        // Open strings and fret 11 are refused. String 6 is tried first, so it wins when both
        // strings are equally near the target.
        if (fret >= 1 && fret <= 10 && !rubs) {
            candidates.push_back({string, fret});
        }
    }
    return closestFret(candidates, target);
}

std::optional<Grip> graceGrip(const std::vector<int>& shifts, const Grip& grip, const std::vector<int>& avoid)
{
    // Shifts are tried in the order given, and the grip moves as a block so that its shape is
    // kept. One note below fret 1 or one clash rejects that shift.
    for (const int shift : shifts) {
        Grip slid = grip;
        for (GuitarNote& note : slid) {
            note.fret -= shift;
        }
        const bool fretted =
            std::all_of(slid.begin(), slid.end(), [](const GuitarNote& note) { return note.fret >= 1; });
        if (fretted && dropClashingNotes(slid, avoid).size() == slid.size()) {
            return slid;
        }
    }
    return std::nullopt;
}

// Works in two stages: a step along the scale from the previous sixth, then sixths of the chord
// itself. The first needs free to be false, a scale stored under the chord's symbol and a previous
// grip of two notes. Dice are drawn only in the second stage, so the path taken also affects later
// draws from the same stream.
std::optional<Grip> sixthGrip(bool free, const std::map<std::string, std::set<int>>& scales,
                              const ChordTones& tones, const std::optional<Grip>& previous,
                              SixthMotion& motion, SplitMix64& dice, const std::vector<int>& avoid,
                              double target)
{
    const auto scale = scales.find(tones.symbol);
    if (!free && scale != scales.end() && previous && previous->size() >= 2) {
        const int previousTop = midi((*previous)[1]);
        std::optional<Grip> best;
        for (const Grip& grip : GuitarVoicer::scaleSixths(scale->second)) {
            const int top = midi(grip.at(1));
            // The comparison is strict, so a sixth with the same top note does not count as
            // movement.
            const bool onTheWay = motion.upwards ? top > previousTop : top < previousTop;
            if (clearGrips({grip}, avoid).empty() || pairDistance(grip, target) > 3 || !onTheWay) {
                continue;
            }
            if (!best || std::abs(top - previousTop) < std::abs(midi((*best)[1]) - previousTop)) {
                best = grip;
            }
        }
        if (best) {
            return best;
        }
        // The line has run out of sixths in this direction within 3 frets of the target. The chord
        // sixths below answer this call, and the turn takes effect at the next scale step.
        motion.upwards = !motion.upwards;
    }
    for (const bool rootOnTop : {motion.rootOnTop, !motion.rootOnTop}) {
        std::vector<Grip> grips;
        for (const Grip& grip : clearGrips(GuitarVoicer::sixths(tones, rootOnTop), avoid)) {
            if (std::all_of(grip.begin(), grip.end(),
                            [](const GuitarNote& note) { return note.fret >= 2; })) {
                grips.push_back(grip);
            }
        }
        std::stable_sort(grips.begin(), grips.end(), [&](const Grip& a, const Grip& b) {
            return pairDistance(a, target) < pairDistance(b, target);
        });
        if (!grips.empty()) {
            // Remembers the opposite shape of the one just used, so successive chord sixths
            // alternate when both shapes are available.
            motion.rootOnTop = !rootOnTop;
            const std::size_t count = std::min<std::size_t>(3, grips.size());
            // Picks among the three nearest at most: with three grips, a draw of 0.7 gives 2.1 and
            // so index 2. The outer min keeps the index inside the list.
            const auto index =
                std::min(static_cast<std::size_t>(static_cast<double>(count) * dice.draw()), count - 1);
            return grips[index];
        }
    }
    return std::nullopt;
}

Grip shellGrip(const ChordTones& tones, const Grip& fallback, double region,
               const std::optional<Grip>& previous, std::int64_t take,
               const std::function<Grip(GuitarVoicer::Style)>& fallbackVoicer)
{
    const Grip reference = near(previous, fallback, region);
    // Odd and even takes ask for different shells, so repeats vary. If none is found, the voicer
    // is tried with the same reference grip, and the caller's fallback comes last.
    if (auto shell = GuitarVoicer::shellNear(tones, take % 2 != 0, meanFret(reference))) {
        return *shell;
    }
    if (auto voiced = GuitarVoicer::voice(tones, GuitarVoicer::Style::shell, reference, 0, 0, true)) {
        return *voiced;
    }
    return fallbackVoicer(GuitarVoicer::Style::shell);
}

Grip sortByString(const Grip& grip)
{
    Grip sorted = grip;
    // Highest string number first, so front() becomes the note on string 6 when the grip uses it.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GuitarNote& a, const GuitarNote& b) { return a.string > b.string; });
    return sorted;
}

Grip raiseFret(const Grip& grip)
{
    Grip raised = grip;
    for (GuitarNote& note : raised) {
        ++note.fret;
    }
    return raised;
}

bool anyClash(const Grip& grip, const std::vector<int>& notes)
{
    return std::any_of(grip.begin(), grip.end(),
                       [&](const GuitarNote& note) { return clashes(note, notes); });
}

Grip suspendThirds(const Grip& grip, const ChordTones& tones, int frets)
{
    Grip suspended = grip;
    if (!tones.third) {
        return suspended;
    }
    const int third = tones.pitchClass(*tones.third);
    for (GuitarNote& note : suspended) {
        // A third that would pass fret 12 stays where it is. To reach the fourth, a major third
        // needs frets = 1 and a minor third 2.
        if (floorPitchClass(midi(note)) == third && note.fret + frets <= 12) {
            note.fret += frets;
        }
    }
    return suspended;
}

std::optional<int> firstColour(const std::vector<int>& candidates, const std::set<int>& scale,
                               const ChordTones& tones, const std::vector<int>& avoid)
{
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [&](int note) { return isScaleColour(note, scale, tones, avoid); });
    return found == candidates.end() ? std::nullopt : std::optional(*found);
}

std::vector<Grip> boogieGrips(const std::vector<int>& strings, const ChordTones& tones, int offset,
                              const std::vector<int>& avoid)
{
    std::vector<Grip> grips;
    for (const int string : strings) {
        // Each double stop also uses string - 1, so string 1 has no partner.
        if (string < 2 || string > 6) {
            continue;
        }
        const int rootFret =
            floorPitchClass(tones.root - GuitarVoicer::openStrings[static_cast<std::size_t>(string - 1)]);
        const int upperOpen = GuitarVoicer::openStrings[static_cast<std::size_t>(string - 2)];
        // Subtracting 5 allows for an upper string tuned a fourth higher: with the root at fret 5,
        // an offset of 7 gives fret 7, which sounds a fifth above.
        int upperFret = rootFret + offset - 5;
        if (std::any_of(avoid.begin(), avoid.end(),
                        [&](int note) { return notesClash(upperOpen + upperFret, note); })) {
            upperFret = rootFret + 2;
        }
        // A negative fret cannot be played: a school offset under a fourth has no double stop here.
        if (upperFret >= 13 || upperFret < 0) {
            continue;
        }
        grips.push_back({{string, rootFret}, {string - 1, upperFret}});
    }
    return grips;
}

std::vector<GuitarStep> cellHalf(const std::vector<GuitarStep>& steps, bool second, double split)
{
    std::vector<GuitarStep> half;
    // The small tolerance puts a beat that rounding left just under the split into the second
    // half.
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(half),
                 [&](const GuitarStep& step) { return (step.beat >= split - 0.000000001) == second; });
    return half;
}

std::vector<GuitarStep> shiftHalf(std::vector<GuitarStep> steps, bool second, double split)
{
    for (GuitarStep& step : steps) {
        if (second) {
            step.beat -= split;
        }
        // Lengths are capped in both halves: with a split of 2, a second-half step at 2.5 of
        // length 3 becomes 0.5 with length 2. Pass the same second and split as to cellHalf.
        step.length = std::min(step.length, split);
    }
    return steps;
}

std::vector<GuitarStep> plainBoogie(const std::vector<GuitarStep>& steps, const std::vector<double>& beats)
{
    std::vector<GuitarStep> plain;
    for (GuitarStep step : steps) {
        if (step.kind != GuitarStep::Kind::boogie) {
            plain.push_back(step);
            continue;
        }
        // Beats are compared with a tolerance because they are floating-point; boogie steps away
        // from the listed beats are dropped, while other kinds pass untouched.
        const bool kept =
            std::any_of(beats.begin(), beats.end(), [&](double b) { return std::abs(step.beat - b) < 1e-9; });
        if (!kept) {
            continue;
        }
        // The step on the downbeat becomes a chord of 0.9 beats, while the others turn short and
        // keep their length.
        if (std::abs(step.beat) < 1e-9) {
            step.kind = GuitarStep::Kind::chord;
            step.length = 0.9;
        } else {
            step.kind = GuitarStep::Kind::short_;
        }
        plain.push_back(step);
    }
    return plain;
}

double stringVelocity(std::size_t index, std::size_t count, SplitMix64& dice)
{
    // Each call takes one draw, so strings must be visited in a fixed order for a seed to repeat.
    // A draw between 0 and 1 varies the level by 6 percent either way, and the last string of the
    // stroke is accented.
    const double spread = 1 + (dice.draw() - 0.5) * 0.12;
    return spread * (index + 1 == count ? 1.08 : 0.94);
}

int transposePitchClass(int interval, int root, int offset)
{
    // Adding 12 before the last remainder keeps negative offsets in range: root 2, interval 0 and
    // offset -5 give 9.
    return (((root + interval) % 12 + offset) % 12 + 12) % 12;
}

} // namespace qv::GuitarPart
