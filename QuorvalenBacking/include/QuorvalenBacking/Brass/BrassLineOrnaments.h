#pragma once

#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Parts/BrassVocabulary.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace qv {

/// A user's brass scale per chord symbol, as absolute pitch classes.
using BrassScaleChoices = std::map<std::string, std::set<int>>;

/// The decorations of the style-vocabulary lead lines: grace and passing notes, scoops and
/// riff variations, each decided by a stable hash of a seed and the note's position.
namespace BrassOrnaments {

/// One note of a lead line.
struct Added {
    double beat = 0;
    double length = 0;
    double velocity = 0;
    int lead = 0;
    bool operator==(const Added&) const = default;
};

/// What the ornaments add to a line.
struct Ornamented {
    std::vector<Added> added;
    /// New lengths by the beat of the shortened note.
    std::map<double, double> shortened;
    /// The beats of the notes that get a scoop.
    std::set<double> scooped;
};

/// The stable draw in [0, 1) of a 64-bit key. [any thread]
double stableDraw(std::uint64_t key);

/// The chord's scale as ascending intervals: the user's pitch classes when there are any,
/// else the chord's own scale.
std::vector<int> scaleIntervals(const ChordTones& chord, const std::optional<std::set<int>>& userScale);

/// Grace notes before steps and repeats, passing notes inside leaps, and scoops on long notes.
Ornamented ornament(std::vector<Added> notes, std::uint64_t seed,
                    const std::function<std::int64_t(std::int64_t, std::int64_t, double)>& placement,
                    const std::function<std::optional<std::size_t>(std::int64_t)>& segmentAt, double amount,
                    const ArrangedBar& bar, std::int64_t ticksPerPulse,
                    std::span<const ChordSegment> segments, const std::optional<BrassScaleChoices>& scales);

/// Six intervals for riffs over the chord, fitted to the user's scale when there is one.
std::vector<int> riffScale(const ChordTones& chord, bool bluesy,
                           const std::optional<std::set<int>>& userScale);

/// On odd repeats with enough ornament, the inner notes of a riff move a step.
std::vector<BrassVocabulary::Note> varyRiff(std::vector<BrassVocabulary::Note> riff, std::int64_t repeat,
                                            double amount);

} // namespace BrassOrnaments

} // namespace qv
