/*
 * Picks the actual notes for both hands of a keyboard part from a chord and the limits of a
 * playing school. The left-hand functions count up from the school's floor, and leftTop estimates
 * how high they reach. That figure goes into rightVoicing, which searches above it for the voicing
 * closest to the previous one, so voicings are best requested in playing order.
 */
#include "Keys/KeysHands.h"

#include "QuorvalenBacking/Keys/KeysVoicer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qv::KeysHands {

namespace {

// The second remainder brings negative values into 0 to 11, so -1 gives 11.
int floorMod12(int value)
{
    return ((value % 12) + 12) % 12;
}

std::vector<int> voicingClasses(const KeysSchool& school, const ChordTones& chord)
{
    const auto addInterval = [&](std::vector<int>& classes, int interval) {
        classes.push_back(chord.pitchClass(interval));
    };
    std::vector<int> classes;
    if (school.voicing == KeysSchool::Voicing::triad) {
        classes.push_back(chord.root);
        if (chord.third) {
            addInterval(classes, *chord.third);
        }
        if (chord.fifth) {
            addInterval(classes, *chord.fifth);
        }
        return classes;
    }
    // The rootless form needs a third and a fifth that is perfect or absent, because it always
    // writes interval 7. A chord with an altered fifth falls through to the general voicer. For C7
    // it gives E, G, B flat and D; a missing seventh becomes the sixth, and a tension of 1 or 3
    // replaces the plain ninth.
    if (school.voicing == KeysSchool::Voicing::rootless && chord.third
        && (!chord.fifth || *chord.fifth == 7)) {
        const auto ninth = std::find_if(chord.tensions.begin(), chord.tensions.end(),
                                        [](int t) { return t == 1 || t == 3; });
        addInterval(classes, *chord.third);
        addInterval(classes, 7);
        addInterval(classes, chord.seventh.value_or(9));
        addInterval(classes, ninth != chord.tensions.end() ? *ninth : 2);
        return classes;
    }
    return KeysVoicer::pitchClasses(chord, 4);
}

/// The distance of each note to the nearest previous note, plus half the top's move.
double leadCost(const std::vector<int>& stack, const std::vector<int>& previous)
{
    if (previous.empty()) {
        return 0;
    }
    double cost = 0;
    for (const int note : stack) {
        int nearest = std::numeric_limits<int>::max();
        for (const int old : previous) {
            nearest = std::min(nearest, std::abs(note - old));
        }
        cost += nearest;
    }
    // The stack is ascending, so its back is the top note. Moving from 59, 62, 67 to 60, 64, 67
    // costs 1 + 2 + 0, with nothing added for the unmoved top.
    return cost + 0.5 * std::abs(stack.back() - *std::max_element(previous.begin(), previous.end()));
}

// Tries each inversion from each matching start in the range, stacking the classes as closely as
// possible. Returns nothing if classes is empty or no stack fits.
std::optional<std::vector<int>> searchVoicing(const std::vector<int>& classes, int low, int high,
                                              const std::vector<int>& previous)
{
    std::vector<int> sorted(classes.begin(), classes.end());
    std::sort(sorted.begin(), sorted.end());
    // Duplicates must go: a repeated class would otherwise force a jump of a whole octave in the
    // stack.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::optional<std::vector<int>> best;
    double bestCost = 0;
    for (std::size_t r = 0; r < sorted.size(); ++r) {
        for (int start = low; start <= high; ++start) {
            if (floorMod12(start) != sorted[r]) {
                continue;
            }
            std::vector<int> stack{start};
            bool rubs = false;
            for (std::size_t k = 1; k < sorted.size(); ++k) {
                int note = stack.back() + 1;
                while (floorMod12(note) != sorted[(r + k) % sorted.size()]) {
                    ++note;
                }
                // Neighbours a semitone apart disqualify the stack. For C, E, G, B only the
                // inversion starting on C survives, since the others place C directly above B.
                rubs = rubs || note - stack.back() == 1;
                stack.push_back(note);
            }
            if (stack.back() > high || rubs) {
                continue;
            }
            const double cost = leadCost(stack, previous);
            // The strict comparison keeps the first of equal costs. With no previous notes all
            // costs are 0, so the first stack that fits wins.
            if (!best || cost < bestCost) {
                best = stack;
                bestCost = cost;
            }
        }
    }
    return best;
}

} // namespace

int leftBass(const KeysSchool& school, const ChordTones& chord)
{
    int note = school.leftLow;
    // Climbs at most 11 semitones, provided chord.bass is a pitch class from 0 to 11; any other
    // value would never match.
    while (floorMod12(note) != chord.bass) {
        ++note;
    }
    return note;
}

int boogieOffset(const KeysSchool& school, const ChordTones& chord, int index)
{
    const std::vector<int> walk = school.boogie.empty() ? std::vector<int>{0} : school.boogie;
    // The walk repeats as the index grows; the index must not be negative.
    int offset = walk[static_cast<std::size_t>(index % static_cast<int>(walk.size()))];
    if (offset == 10 && chord.seventh) {
        // Offset 10 stands for the chord's seventh, but a major seventh of 11 is played as the
        // sixth, 9. Likewise offset 4 follows the chord's own third, so a minor chord gets 3.
        offset = *chord.seventh == 11 ? 9 : *chord.seventh;
    } else if (offset == 4 && chord.third) {
        offset = *chord.third;
    }
    return offset;
}

std::vector<int> shell(const KeysSchool& school, const ChordTones& chord)
{
    std::vector<int> notes;
    for (const auto& interval : {chord.third, chord.seventh ? chord.seventh : chord.fifth}) {
        if (!interval) {
            continue;
        }
        int note = school.leftLow;
        while (floorMod12(note) != chord.pitchClass(*interval)) {
            ++note;
        }
        // Notes up to 51 are raised an octave. From a floor of 40 this puts the shell between 52
        // and 63, below the 64 that leftTop allows for it.
        notes.push_back(note <= 51 ? note + 12 : note);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Starts at the bass and only ever rises, so the result covers the highest-reaching kind of step
// in the cell.
int leftTop(const KeysSchool& school, const ChordTones& chord, const std::set<KeysStep::Kind>& leftKinds)
{
    const int bass = leftBass(school, chord);
    int top = bass;
    if (leftKinds.count(KeysStep::Kind::pump) != 0) {
        top = bass + 12;
    }
    if (leftKinds.count(KeysStep::Kind::boogie) != 0) {
        top = std::max(top, bass
                                + (school.boogie.empty()
                                       ? 10
                                       : *std::max_element(school.boogie.begin(), school.boogie.end())));
    }
    if (leftKinds.count(KeysStep::Kind::fifth) != 0) {
        top = std::max(top, bass + chord.fifth.value_or(7));
    }
    if (leftKinds.count(KeysStep::Kind::shell) != 0) {
        top = std::max(top, 64);
    }
    return top;
}

std::vector<int> rightVoicing(const KeysSchool& school, const ChordTones& chord,
                              std::optional<int> leftHandTop, const std::vector<int>& previous)
{
    const std::vector<int> classes = voicingClasses(school, chord);
    // The right hand starts at least three semitones above the left hand's top and has 26
    // semitones to move in. Without a left hand the school's shift alone sets the floor.
    const int low = std::max(50 + school.rightShift, leftHandTop.value_or(0) + 3);
    const int high = low + 26;
    std::vector<int> voicing;
    if (auto found = searchVoicing(classes, low, high, previous)) {
        voicing = *found;
    } else {
        // The fallback voicer works without the school's shift, so the previous notes are lowered
        // by it and the result raised again. Only whole octaves are used, a shift of 14 counting
        // as 12, so the pitch classes stay the same.
        const int base = (school.rightShift / 12) * 12;
        std::vector<int> lowered;
        for (const int note : previous) {
            lowered.push_back(note - base);
        }
        for (const int note : KeysVoicer::voice(classes, lowered)) {
            voicing.push_back(note + base);
        }
    }
    if (school.doubled && !voicing.empty()) {
        const int top = *std::max_element(voicing.begin(), voicing.end());
        // The octave below the top is added only if it is not already there and does not drop
        // under the right hand's floor.
        if (std::find(voicing.begin(), voicing.end(), top - 12) == voicing.end() && top - 12 >= low) {
            // The lead voicer may already hold a semitone: only the added note must not make one.
            const bool rubs = std::any_of(voicing.begin(), voicing.end(),
                                          [&](int note) { return std::abs(note - (top - 12)) == 1; });
            if (!rubs) {
                voicing.push_back(top - 12);
                std::sort(voicing.begin(), voicing.end());
            }
        }
    }
    return voicing;
}

int riffNote(const ChordTones& chord, int degree, int reference)
{
    int interval = 0;
    switch (degree) {
    case 1:
        interval = chord.third.value_or(4);
        break;
    case 2:
        interval = chord.fifth.value_or(7);
        break;
    case 3:
        // A chord without a seventh uses the octave instead, and a degree outside 1 to 5 falls
        // back to the root.
        interval = chord.seventh.value_or(12);
        break;
    case 4:
        interval = 12;
        break;
    case 5:
        interval = 14;
        break;
    default:
        break;
    }
    const int pitchClass = floorMod12(chord.root + interval % 12);
    int best = -1;
    // The range spans 22 semitones, so each pitch class occurs at least once and -1 is never
    // returned. A tie goes to the lower note: for C with reference 66, 60 wins over 72.
    for (int note = 60; note <= 81; ++note) {
        if (floorMod12(note) == pitchClass
            && (best < 0 || std::abs(note - reference) < std::abs(best - reference))) {
            best = note;
        }
    }
    return best;
}

} // namespace qv::KeysHands
