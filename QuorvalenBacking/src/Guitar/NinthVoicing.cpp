/*
 * Searches for ninth-chord grips that leave the root out of their allowed tones. ninthVoicing
 * derives the allowed and required pitch classes from the chord, then walks string groups and
 * four-fret windows, with eachNinthCombination building the candidates and NinthSearch rating
 * them. Grips on four strings are tried first, and three strings are used just when no four-string
 * grip passes. Among the grips that pass, the one with the lowest cost is returned.
 */
#include "QuorvalenBacking/Guitar/NinthVoicing.h"

#include "QuorvalenBacking/Guitar/GuitarPart.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qv::GuitarSchools {

namespace {

struct NinthSearch {
    std::set<int> allowed;
    std::set<int> required;
    int ninth = 0;
    double target = 7;
    // Borrowed, not owned: it must be set before cost is called, because cost dereferences it
    // unchecked, and the vector must outlive the search.
    const std::vector<int>* avoid = nullptr;

    // An empty result means the grip is ruled out, not that it is free. The grip must hold at
    // least one note, since midi.front() is read and the mean divides by the size.
    std::optional<double> cost(const GuitarVoicer::Grip& grip, int size) const
    {
        std::vector<int> midi;
        std::set<int> classes;
        for (const GuitarNote& note : grip) {
            midi.push_back(GuitarVoicer::midiOf(note));
            classes.insert(midi.back() % 12);
        }
        std::sort(midi.begin(), midi.end());
        // Rules out two strings on the same pitch, a missing required tone, and the ninth as the
        // lowest note. Octave doublings are permitted.
        if (std::adjacent_find(midi.begin(), midi.end()) != midi.end()
            || !std::includes(classes.begin(), classes.end(), required.begin(), required.end())
            || midi.front() % 12 == ninth) {
            return std::nullopt;
        }
        // The pitches are sorted, so comparing neighbours finds each semitone rub.
        for (std::size_t i = 1; i < midi.size(); ++i) {
            if (midi[i] - midi[i - 1] == 1) {
                return std::nullopt;
            }
        }
        if (std::any_of(midi.begin(), midi.end(),
                        [&](int note) { return GuitarPart::clashesWithAny(note, *avoid); })) {
            return std::nullopt;
        }
        int low = 99, high = 0;
        double sum = 0;
        for (const GuitarNote& note : grip) {
            low = std::min(low, note.fret);
            high = std::max(high, note.fret);
            sum += note.fret;
        }
        const double mean = sum / static_cast<double>(grip.size());
        // Favours compact grips near the target. Frets 5, 5, 6, 7 with target 7 have span 2 and
        // mean 5.75, which gives 0.6 + 0.625 = 1.225.
        double total = 0.3 * (high - low) + 0.5 * std::abs(mean - target);
        if (mean < 4 || mean > 10) {
            total += 2;
        }
        return total + 0.8 * (4 - size);
    }
};

/// Every combination of one candidate fret per string, the first string's changing slowest.
template <typename Visit>
void eachNinthCombination(const std::vector<int>& strings, const std::vector<std::vector<int>>& candidates,
                          GuitarVoicer::Grip& grip, std::size_t depth, Visit&& visit)
{
    if (depth == strings.size()) {
        visit(grip);
        return;
    }
    for (const int fret : candidates[depth]) {
        grip.push_back({strings[depth], fret});
        eachNinthCombination(strings, candidates, grip, depth + 1, visit);
        grip.pop_back();
    }
}

} // namespace

// Falls back to fret 7, the default target, when there is no grip or its mean is 0.
double meanFrettedFret(const std::optional<GuitarVoicer::Grip>& grip)
{
    if (!grip) {
        return 7;
    }
    const double mean = GuitarVoicer::meanFret(*grip);
    return mean == 0 ? 7 : mean;
}

std::optional<GuitarVoicer::Grip> ninthVoicing(const ChordTones& tones,
                                               const std::optional<GuitarVoicer::Grip>& reference,
                                               const std::vector<int>& avoid)
{
    // Chords without a third or with an altered fifth are refused; a missing fifth is accepted.
    if (!tones.third || (tones.fifth && *tones.fifth != 7)) {
        return std::nullopt;
    }
    const int third = tones.pitchClass(*tones.third);
    // Without a seventh, the sixth (9 semitones) takes its place and becomes a required tone.
    const int seventh = tones.pitchClass(tones.seventh.value_or(9));
    NinthSearch search;
    search.ninth = tones.pitchClass(2);
    search.allowed = {third, seventh, search.ninth, tones.pitchClass(7)};
    // A major third with a minor seventh also admits the thirteenth. For root 0 the required
    // classes are 4, 10 and 2, with 7 and 9 as optional extras.
    if (*tones.third == 4 && tones.seventh == 10) {
        search.allowed.insert(tones.pitchClass(9));
    }
    search.required = {third, seventh, search.ninth};
    search.target = meanFrettedFret(reference);
    search.avoid = &avoid;

    std::optional<GuitarVoicer::Grip> best;
    double bestCost = 0;
    for (const int size : {4, 3}) {
        // Four strings start at string 1 or 2 and three strings at 1, 2 or 3, so string 6 is never
        // used.
        for (int first = 1; first <= 6 - size; ++first) {
            std::vector<int> strings;
            for (int s = first; s < first + size; ++s) {
                strings.push_back(s);
            }
            for (int window = 2; window <= 9; ++window) {
                std::vector<std::vector<int>> candidates;
                for (const int s : strings) {
                    std::vector<int> frets;
                    for (int fret = window; fret <= window + 3; ++fret) {
                        if (search.allowed.count(GuitarVoicer::midiOf({s, fret}) % 12) != 0) {
                            frets.push_back(fret);
                        }
                    }
                    candidates.push_back(frets);
                }
                // Each string of the group must sound, so one string without a fitting fret rules
                // out the whole window.
                if (std::any_of(candidates.begin(), candidates.end(),
                                [](const auto& c) { return c.empty(); })) {
                    continue;
                }
                GuitarVoicer::Grip grip;
                eachNinthCombination(strings, candidates, grip, 0, [&](const GuitarVoicer::Grip& candidate) {
                    const auto cost = search.cost(candidate, size);
                    if (cost && (!best || *cost < bestCost)) {
                        best = candidate;
                        bestCost = *cost;
                    }
                });
            }
        }
        if (best) {
            break;
        }
    }
    if (best) {
        std::sort(best->begin(), best->end(),
                  [](const GuitarNote& a, const GuitarNote& b) { return a.string > b.string; });
    }
    return best;
}

} // namespace qv::GuitarSchools
