#pragma once

#include "QuorvalenBacking/Brass/BrassCell.h"
#include "QuorvalenBacking/Parts/BrassDice.h"

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <vector>

namespace qv {

/// A rhythm with its melody in scale degrees (0 the first degree, 7 an octave up). Beats are
/// relative to the first stroke.
struct BrassMotif {
    /// How a later phrase echoes the hook's idea.
    enum class Answer { exact, inverted, augmented, displaced, tail, cell, phrase };

    std::vector<BrassStroke> strokes{};
    std::vector<int> degrees{};

    bool operator==(const BrassMotif&) const = default;

    /// The motif that answers the hook's idea in the given way; none for a fresh phrase.
    /// [any thread]
    static std::optional<BrassMotif> answer(Answer answer, const BrassMotif& idea, const BrassMotif& last,
                                            const std::optional<std::vector<BrassStroke>>& cell);
    /// The degrees with the last one moved to the nearest degree (mod 7) in `on`, and the one
    /// before it a step away from it.
    static std::vector<int> land(std::vector<int> degrees, const std::set<int>& on);
    /// Stroke indices grouped into figures of at most five strokes less than 0.75 beat apart.
    static std::vector<std::vector<std::size_t>> groups(const std::vector<BrassStroke>& strokes);
    static std::vector<int> intervals(const std::vector<int>& degrees);
    /// `count` degrees from `start`, following the intervals cyclically.
    static std::vector<int> degreesFromIntervals(const std::vector<int>& intervals, int start,
                                                 std::size_t count);
    /// One degree per hook stroke: the idea on the first group, restated on the later groups
    /// from starts shaped by `shape`, with open and final endings.
    static std::vector<int> fillDegrees(const std::vector<BrassStroke>& strokes,
                                        const std::array<int, 4>& shape, const std::vector<int>& idea,
                                        int anchor, double answerPoint,
                                        const std::vector<std::vector<std::size_t>>& groups, BrassDice& dice);
};

inline constexpr std::array<BrassMotif::Answer, 7> allBrassAnswers{
    BrassMotif::Answer::exact,     BrassMotif::Answer::inverted, BrassMotif::Answer::augmented,
    BrassMotif::Answer::displaced, BrassMotif::Answer::tail,     BrassMotif::Answer::cell,
    BrassMotif::Answer::phrase};

} // namespace qv
