/*
 * Finds playable guitar grips for a chord. voice turns a style into search settings, tries the
 * fret combinations inside a sliding four-fret window and keeps the one that shapeCost rates
 * cheapest. triads instead lists the close three-string shapes along the neck, and suspend alters
 * a finished grip by raising its third to the fourth. Pitch classes run from 0 to 11, while the
 * chord's third, fifth and seventh are intervals above the root until pitchClass converts them.
 */
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <algorithm>

namespace qv::GuitarVoicer {

namespace {

/// The chord's pitch classes as the grips use them.
struct GripTones {
    int root = 0;
    int bass = 0;
    std::optional<int> third{};
    std::optional<int> fifth{};
    std::optional<int> seventh{};

    explicit GripTones(const ChordTones& chord) : root(chord.root), bass(chord.bass)
    {
        if (chord.third) {
            third = chord.pitchClass(*chord.third);
        }
        if (chord.fifth) {
            fifth = chord.pitchClass(*chord.soundingFifth());
        }
        if (chord.seventh) {
            seventh = chord.pitchClass(*chord.seventh);
        }
    }

    // Skips absent tones and merges equal ones, so the set can be smaller than the list: a bass
    // equal to the root counts once.
    static std::set<int> present(std::initializer_list<std::optional<int>> tones)
    {
        std::set<int> set;
        for (const auto& tone : tones) {
            if (tone) {
                set.insert(*tone);
            }
        }
        return set;
    }

    // Takes the bass out when it isn't the root, so a D bass under a plain C chord doesn't reach
    // the shapes on the upper strings.
    std::set<int> allWithoutSlash() const
    {
        std::set<int> set = present({root, bass, third, fifth, seventh});
        if (bass != root) {
            set.erase(bass);
        }
        return set;
    }
};

/// The search settings of one shape family.
struct ShapeSearch {
    std::vector<int> strings;
    std::vector<int> lowestStrings;
    std::set<int> lowest;
    std::set<int> upper;
    std::set<int> required;
    int minNotes = 0;
    int maxNotes = 0;
    bool adjacent = true;
};

ShapeSearch searchFor(Style style, const GripTones& t)
{
    const std::set<int> everything = GripTones::present({t.root, t.bass, t.third, t.fifth, t.seventh});
    const std::set<int> thirdAndSeventh = GripTones::present({t.third, t.seventh});
    switch (style) {
    case Style::full:
        return {{1, 2, 3, 4, 5, 6}, {6, 5, 4}, {t.bass}, everything, thirdAndSeventh, 4, 6, true};
    case Style::power: {
        // A chord without a fifth gets a perfect one: root 9 gives (9 + 7) % 12 = 4.
        const int powerFifth = t.fifth.value_or((t.root + 7) % 12);
        return {{3, 4, 5, 6}, {6, 5}, {t.bass}, {t.bass, powerFifth}, {powerFifth}, 2, 3, true};
    }
    case Style::shell:
        return {{3, 4, 5, 6},
                {6, 5},
                {t.bass},
                GripTones::present({t.bass, t.third, t.seventh ? t.seventh : t.fifth}),
                thirdAndSeventh,
                3,
                3,
                false};
    case Style::top: {
        const std::set<int> tones = t.allWithoutSlash();
        // With neither third nor seventh the root is required instead, so that the requirement
        // isn't empty.
        const std::set<int> required = thirdAndSeventh.empty() ? std::set<int>{t.root} : thirdAndSeventh;
        return {{1, 2, 3, 4}, {4, 3}, tones, tones, required, 3, 3, true};
    }
    case Style::skank: {
        const std::set<int> tones = t.allWithoutSlash();
        return {{1, 2, 3}, {3}, tones, tones, GripTones::present({t.root, t.third}), 3, 3, true};
    }
    }
    // An unlisted style has no lowest strings, so voice finds nothing and returns an empty
    // optional.
    return {};
}

/// Walks every combination of upper-string options, the first string's option changing slowest.
template <typename Visit>
void eachCombination(const std::vector<std::vector<std::optional<int>>>& options, Visit&& visit)
{
    std::vector<std::size_t> index(options.size(), 0);
    while (true) {
        visit(index);
        std::size_t k = options.size();
        while (k > 0) {
            --k;
            if (++index[k] < options[k].size()) {
                break;
            }
            index[k] = 0;
            if (k == 0) {
                return;
            }
        }
        // With no digits the loop above never runs, so its return can't end the walk.
        if (options.empty()) {
            return;
        }
    }
}

} // namespace

// Returns an empty optional when no candidate gets a cost, or when the clamped first lies above
// last. Windows start at frets 0 to 9 and span four frets, so the search ends at fret 12.
std::optional<Grip> voice(const ChordTones& chord, Style style, const std::optional<Grip>& previous,
                          int first, int last, bool anywhere)
{
    const GripTones tones(chord);
    const ShapeSearch search = searchFor(style, tones);
    const double previousMean = previous ? meanFret(*previous) : 0;
    const int lo = anywhere ? 0 : std::clamp(first, 0, 9);
    const int hi = anywhere ? 9 : std::clamp(last, 0, 9);
    const int fifthPitchClass = tones.fifth.value_or(0);

    std::optional<Grip> best;
    double bestCost = 0;
    for (int p = lo; p <= hi; ++p) {
        for (const int lowString : search.lowestStrings) {
            std::vector<int> upperStrings;
            std::vector<std::vector<std::optional<int>>> options;
            // Goes from the highest string number down, so the notes of a grip are collected from
            // the lowest-pitched string upwards.
            for (auto s = search.strings.rbegin(); s != search.strings.rend(); ++s) {
                if (*s < lowString) {
                    upperStrings.push_back(*s);
                    std::vector<std::optional<int>> choice;
                    for (const int fret : frets(search.upper, *s, p, p + 3)) {
                        choice.push_back(fret);
                    }
                    // Leaving the string silent is always an option. It also keeps the list
                    // non-empty when the window holds no fitting fret, as eachCombination needs.
                    choice.push_back(std::nullopt);
                    options.push_back(choice);
                }
            }
            for (const int bassFret : frets(search.lowest, lowString, p, p + 3)) {
                eachCombination(options, [&](const std::vector<std::size_t>& index) {
                    Grip grip;
                    grip.reserve(index.size() + 1);
                    grip.push_back({lowString, bassFret});
                    for (std::size_t k = 0; k < index.size(); ++k) {
                        if (const auto fret = options[k][index[k]]) {
                            grip.push_back({upperStrings[k], *fret});
                        }
                    }
                    const auto cost = shapeCost(grip, chord, search.required, fifthPitchClass, !chord.fifth,
                                                style, search.minNotes, search.maxNotes, search.adjacent,
                                                previousMean, !previous.has_value());
                    // The strict comparison keeps the earlier grip on a tie, which favours lower
                    // windows and makes the order of the loops part of the result.
                    if (cost && (!best || *cost < bestCost)) {
                        best = grip;
                        bestCost = *cost;
                    }
                });
            }
        }
    }
    if (best) {
        std::stable_sort(best->begin(), best->end(),
                         [](const GuitarNote& a, const GuitarNote& b) { return a.string > b.string; });
    }
    return best;
}

// Lists shapes on strings 3-2-1 and 4-3-2 between frets 3 and 12, sorted by mean fret. A missing
// fifth is taken as 7 semitones. The result is empty for a chord without a third.
std::vector<Grip> triads(const ChordTones& chord)
{
    if (!chord.third) {
        return {};
    }
    const int thirdClass = chord.pitchClass(*chord.third);
    std::set<int> chordSet{chord.root, thirdClass,
                           chord.pitchClass(chord.fifth ? *chord.soundingFifth() : 7)};
    if (chord.seventh) {
        chordSet.insert(chord.pitchClass(*chord.seventh));
    }
    std::vector<std::pair<double, Grip>> found;
    for (const int g : {1, 2}) {
        for (int a = 3; a <= 12; ++a) {
            const int from = std::max(3, a - 3);
            // The other two strings stay within three frets of a and never pass fret 12: a = 10
            // gives frets 7 to 12. These two can still lie too far from each other, hence the span
            // check below.
            const int to = std::min(a, 9) + 3;
            for (int m = from; m <= to; ++m) {
                for (int h = from; h <= to; ++h) {
                    const Grip grip{{g + 2, a}, {g + 1, m}, {g, h}};
                    if (std::max({a, m, h}) - std::min({a, m, h}) > 3) {
                        continue;
                    }
                    const std::set<int> classes{midiOf(grip[0]) % 12, midiOf(grip[1]) % 12,
                                                midiOf(grip[2]) % 12};
                    // Three different chord tones are needed, one of them the third. With a
                    // seventh in the chord, shapes without the root or the fifth qualify too.
                    if (classes.size() == 3
                        && std::includes(chordSet.begin(), chordSet.end(), classes.begin(), classes.end())
                        && classes.count(thirdClass) != 0) {
                        found.emplace_back((a + m + h) / 3.0, grip);
                    }
                }
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Grip> grips;
    for (auto& [score, grip] : found) {
        grips.push_back(std::move(grip));
    }
    return grips;
}

// Moves one third on strings 1 to 4 and leaves any other third where it is. The search starts at
// the back, which is the highest string in a grip from voice or triads. If no note qualifies, the
// grip comes back unchanged.
Grip suspend(const Grip& notes, const ChordTones& chord)
{
    if (!chord.third) {
        return notes;
    }
    const int thirdClass = chord.pitchClass(*chord.third);
    for (std::size_t i = notes.size(); i-- > 0;) {
        const GuitarNote& note = notes[i];
        if (note.string > 4 || midiOf(note) % 12 != thirdClass) {
            continue;
        }
        // The fourth lies 5 semitones above the root, so a major third (4) moves up one fret and a
        // minor third (3) two.
        const int fret = note.fret + 5 - *chord.third;
        // A move beyond fret 15 is refused, and the loop looks for another third.
        if (fret < 16) {
            Grip moved = notes;
            moved[i].fret = fret;
            return moved;
        }
    }
    return notes;
}

} // namespace qv::GuitarVoicer
