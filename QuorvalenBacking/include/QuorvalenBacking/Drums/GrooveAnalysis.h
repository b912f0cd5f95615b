#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv {

struct DrumPerformance;

/// How a drum take swings, on which grid it lives, where its accents and pushes fall and
/// which of its bars are fills: what the other parts need to play with the drummer.
struct GrooveAnalysis {
    /// One grid position of the bar, summed over all bars of the take.
    struct Slot {
        std::int64_t index = 0;
        std::int64_t hits = 0;
        double meanVelocity = 0;
        /// Mean ticks from the exact grid position; negative ahead of it.
        double meanOffset = 0;
        bool operator==(const Slot&) const = default;
    };

    struct Bar {
        std::int64_t index = 0;
        std::int64_t hits = 0;
        /// Snare heads only: a cross-stick does not count.
        std::int64_t snareHits = 0;
        std::int64_t tomHits = 0;
        bool hasCrash = false;
        double meanVelocity = 0;
        bool operator==(const Bar&) const = default;
    };

    /// The typical off-beat position in ticks from the beat; none without off-beat hits.
    std::optional<std::int64_t> offbeatMedian;
    /// 1.0 straight, 2.0 triplet swing; present with `offbeatMedian`.
    std::optional<double> swingRatio;
    /// 3 for a take swung in triplets, else 4.
    std::int64_t slotsPerBeat = 4;
    std::vector<Slot> slots;
    std::vector<Bar> bars;
    /// Indices of the bars that look like fills, ascending.
    std::vector<std::int64_t> fillBars;

    /// Pure; expects a positive division and pulse divisor and no negative tick. [any thread]
    static GrooveAnalysis analyze(const DrumPerformance& performance);
    /// The element at position count ÷ 2 of the sorted values (the upper middle one); 0 when empty.
    static double median(std::vector<std::int64_t> values);
    /// How many offsets lie within 0.06 of a beat of `target` (a fraction of the beat).
    static std::int64_t countNear(std::span<const std::int64_t> offsets, std::int64_t division,
                                  double target);
};

} // namespace qv
