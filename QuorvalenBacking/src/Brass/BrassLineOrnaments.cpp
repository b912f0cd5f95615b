/*
 * Decorates brass lines and riffs. ornament adds grace and passing notes and marks scoops,
 * reporting them separately from the notes it was given; its chances come from stableDraw, which
 * keeps no state, so the same seed and notes give the same ornaments. riffScale supplies six
 * intervals for a riff, and varyRiff shifts a riff's inner steps within the range 0 to 5. Both
 * riffScale and ornament use scaleIntervals to bring a scale down to intervals above the root.
 */
#include "QuorvalenBacking/Brass/BrassLineOrnaments.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

// Mixes the key in the manner of SplitMix64 and scales the top 53 bits to a number from 0 up to
// but not including 1. The unsigned products are meant to wrap.
double BrassOrnaments::stableDraw(std::uint64_t key)
{
    std::uint64_t z = (key ^ (key >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<double>((z >> 11) ^ (z >> 42)) * 0x1.0p-53;
}

std::vector<int> BrassOrnaments::scaleIntervals(const ChordTones& chord,
                                                const std::optional<std::set<int>>& userScale)
{
    std::vector<int> intervals;
    if (userScale && !userScale->empty()) {
        for (const int pitchClass : *userScale) {
            // A user scale holds pitch classes, so the root is subtracted: 9 over a root of 7
            // gives 2. The chord's own scale already holds intervals.
            intervals.push_back(brassPitchClass(pitchClass - chord.root));
        }
    } else {
        for (const int interval : chord.scaleIntervals()) {
            intervals.push_back(brassPitchClass(interval));
        }
    }
    std::ranges::sort(intervals);
    intervals.erase(std::unique(intervals.begin(), intervals.end()), intervals.end());
    return intervals;
}

BrassOrnaments::Ornamented
BrassOrnaments::ornament(std::vector<Added> notes, std::uint64_t seed,
                         const std::function<std::int64_t(std::int64_t, std::int64_t, double)>& placement,
                         const std::function<std::optional<std::size_t>(std::int64_t)>& segmentAt,
                         double amount, const ArrangedBar& bar, std::int64_t ticksPerPulse,
                         std::span<const ChordSegment> segments,
                         const std::optional<BrassScaleChoices>& scales)
{
    Ornamented result;
    // Written as a negation so that an amount that is not a number also yields no ornaments.
    if (!(amount > 0) || notes.empty()) {
        return result;
    }
    // Pairs of neighbours and the draw keys both go by position, so sorting must come first.
    std::ranges::stable_sort(notes, {}, &Added::beat);
    const std::uint64_t s = seed * 0x9e3779b9ULL;
    // Separate bases give pairs, graces and scoops their own draws for the same note index.
    const std::uint64_t pairBase = s + 0xd4e704adULL;
    const std::uint64_t graceBase = s + 0x25a4c6117ULL;
    const std::uint64_t scoopBase = s + 0x19799b2e2ULL;
    constexpr std::uint64_t perNote = 0x85ebca6bULL;

    for (std::size_t i = 0; i + 1 < notes.size(); ++i) {
        const Added& note = notes[i];
        const Added& next = notes[i + 1];
        const std::uint64_t offset = static_cast<std::uint64_t>(i) * perNote;
        if (next.beat - note.beat < 0.5 || !(amount > stableDraw(pairBase + offset))) {
            continue;
        }
        const int interval = next.lead - note.lead;
        // Leads less than three semitones apart leave little room for a passing note, so a grace
        // note one semitone below the target may be used, if the target falls on a half beat.
        if (std::abs(interval) < 3) {
            if (std::fmod(next.beat, 0.5) == 0 && stableDraw(graceBase + offset) < 0.75) {
                result.added.push_back({next.beat - 0.125, 0.1, next.velocity * 0.72, next.lead - 1});
                // The earlier note ends 0.03 before the grace note: from beat 1 to 2 that allows
                // 0.845. It is never lengthened, and the limit itself does not go under 0.2.
                result.shortened[note.beat] =
                    std::min(note.length, std::max(next.beat - 0.125 - note.beat - 0.03, 0.2));
            }
            continue;
        }
        std::set<int> scale;
        const std::optional<std::size_t> segment =
            segmentAt(placement(bar.start, ticksPerPulse, next.beat) + 1);
        if (segment && *segment < segments.size() && segments[*segment].tones) {
            const ChordTones& chord = *segments[*segment].tones;
            std::optional<std::set<int>> user;
            if (scales) {
                if (const auto found = scales->find(chord.symbol); found != scales->end()) {
                    user = found->second;
                }
            }
            for (const int degree : scaleIntervals(chord, user)) {
                scale.insert(chord.pitchClass(degree));
            }
        }
        const int direction = interval > 0 ? 1 : -1;
        std::optional<int> passing;
        // Looks strictly between the two leads and keeps the scale tone nearest the target: from
        // 60 to 67 in C major that is 65.
        for (int candidate = note.lead + direction; candidate != next.lead; candidate += direction) {
            if (scale.contains(brassPitchClass(candidate))
                && (!passing || std::abs(candidate - next.lead) < std::abs(*passing - next.lead))) {
                passing = candidate;
            }
        }
        if (passing) {
            result.added.push_back({next.beat - 0.25, 0.22, next.velocity * 0.8, *passing});
            result.shortened[note.beat] =
                std::min(note.length, std::max(next.beat - 0.25 - note.beat - 0.04, 0.2));
        }
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Uses the length as given, so a note shortened above can still be scooped.
        if (notes[i].length >= 0.6
            && amount * 0.9 > stableDraw(scoopBase + static_cast<std::uint64_t>(i) * perNote)) {
            result.scooped.insert(notes[i].beat);
        }
    }
    return result;
}

// Picks six rising intervals from the third and seventh; a bluesy dominant gets the minor third.
// With a user scale the inner four move to its tones, while 0 and 12 stay.
std::vector<int> BrassOrnaments::riffScale(const ChordTones& chord, bool bluesy,
                                           const std::optional<std::set<int>>& userScale)
{
    int fifth = chord.fifth.value_or(7);
    if (fifth == 7 && chord.hasTension(8)) {
        fifth = 8;
    }
    std::vector<int> base;
    if (chord.third == 3 || (bluesy && chord.seventh == 10)) {
        base = {0, 3, 5, fifth, 10, 12};
    } else if (chord.seventh == 10) {
        base = {0, 4, 5, fifth, 10, 12};
    } else {
        base = {0, 2, 4, fifth, 9, 12};
    }
    if (!userScale || userScale->empty()) {
        return base;
    }
    const std::vector<int> user = scaleIntervals(chord, userScale);
    std::vector<int> fitted;
    int previous = 0;
    for (const int b : base) {
        if (b == 0 || b == 12) {
            fitted.push_back(b);
            previous = b;
            continue;
        }
        // Ties go to the lower tone, since user is sorted and only a closer one replaces it: 3
        // between 2 and 4 becomes 2.
        int value = user.front();
        for (const int u : user) {
            if (std::abs(u - b) < std::abs(value - b)) {
                value = u;
            }
        }
        // Keeps the result rising. With user tones 0, 4 and 7, a base of 2 first finds 0, which is
        // not above the previous 0, so it becomes 4.
        if (value <= previous) {
            const auto above = std::ranges::upper_bound(user, previous);
            value = above != user.end() ? *above : previous + 1;
        }
        fitted.push_back(value);
        previous = value;
    }
    return fitted;
}

std::vector<BrassVocabulary::Note> BrassOrnaments::varyRiff(std::vector<BrassVocabulary::Note> riff,
                                                            std::int64_t repeat, double amount)
{
    // Even repeats, low amounts and riffs without inner notes come back unchanged.
    if (amount < 0.3 || repeat <= 0 || repeat % 2 == 0 || riff.size() <= 2) {
        return riff;
    }
    // Repeat 1 moves the inner notes up a step; repeat 3 moves them down if the amount is at least
    // 0.66. The first and last notes stay, so the riff keeps its outline.
    const std::int64_t move = amount >= 0.66 && repeat % 4 == 3 ? -1 : 1;
    for (std::size_t i = 1; i + 1 < riff.size(); ++i) {
        riff[i].step = std::clamp<std::int64_t>(riff[i].step + move, 0, 5);
    }
    return riff;
}

} // namespace qv
