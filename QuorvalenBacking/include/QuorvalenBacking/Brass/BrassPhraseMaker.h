#pragma once

#include "QuorvalenBacking/Brass/BrassPhraseShapes.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace qv {

/// One note of a brass phrase.
struct BrassPhraseNote {
    double beat = 0;
    double length = 0;
    /// Playing level, 1 = full.
    double level = 0;
    int midi = 0;
    bool operator==(const BrassPhraseNote&) const = default;
};

/// A draw in [0, 1) hashed from two integers and a salt; the phrase maker's only randomness.
/// [any thread]
double brassPhraseDraw(std::int64_t a, std::int64_t b, std::int64_t salt);

/// Writes short melodic brass figures (runs and pickups) that lead into a chosen chord tone,
/// joining a rhythm with a contour. It remembers its last combinations, so consecutive phrases
/// vary, and its last goal note, so they stay in one register.
struct BrassPhraseMaker {
    /// The last combinations, oldest first, as contour × 16 + rhythm; at most six.
    std::vector<int> recent{};
    /// The goal note of the previous phrase.
    int near = 70;

    /// The contours and rhythms a play offers.
    struct Choices {
        std::vector<BrassContour> contours;
        std::vector<BrassRhythm> rhythms;
    };
    static Choices choices(std::string_view play, bool triplets);
    /// The note `by` members of `pitchClasses` away from `midi`.
    static int stepIn(int midi, int by, const std::set<int>& pitchClasses);

    /// A phrase in the window of `span` beats ending at `end`, ending one step from a goal note
    /// taken from `targets`; empty without span, scale or targets. Every draw is hashed from
    /// `a` and `b`.
    std::vector<BrassPhraseNote> phrase(std::string_view play, bool triplets, const std::set<int>& scale,
                                        const std::vector<int>& chord, const std::vector<int>& targets,
                                        double span, double end, double step, double level, std::int64_t a,
                                        std::int64_t b);
};

} // namespace qv
