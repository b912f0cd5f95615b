#pragma once

#include "QuorvalenModels/Notation/RhythmicValue.h"
#include "QuorvalenModels/Notation/Tuplet.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

/// A written figure: a note value, 0 to 2 dots and an optional tuplet. Lengths are in
/// quarter notes. All functions are pure; the figure tables are built once. [any thread]
class NotatedDuration {
public:
    NotatedDuration(RhythmicValue value, int dots = 0, std::optional<Tuplet> tuplet = std::nullopt);

    RhythmicValue value() const { return value_; }
    int dots() const { return dots_; }
    const std::optional<Tuplet>& tuplet() const { return tuplet_; }

    /// 1 for no dot, 1.5 for one, 1.75 for two, 1 for any other count.
    static double dotFactor(int dots);
    double quarterLength() const;
    double lengthInUnits(RhythmicValue unit) const;
    /// |length / quarterLength − 1| × 100; 0 for a length not above 0.
    double relativeError(double length) const;

    /// Plain and single-dotted figures, longest first (18).
    static const std::vector<NotatedDuration>& plainFigures();
    /// Every value with 0, 1, 2 dots, plain and in each common tuplet, longest first (189).
    static const std::vector<NotatedDuration>& allFigures();

    /// The figure closest in log terms; ties keep the longer figure. A tuplet is chosen
    /// only when it is at least four times closer than the best plain figure.
    static NotatedDuration nearest(double length, bool allowTuplets = true);
    static NotatedDuration nearestWithTuplet(double length, const std::optional<Tuplet>& tuplet,
                                             bool allowTuplets = true);
    /// Tied plain or single-dotted figures, longest first; a remainder of 0.1 or less is dropped.
    static std::vector<NotatedDuration> decompose(double length);
    /// The longest note value that divides every length a whole number of times.
    static std::optional<RhythmicValue> commonUnit(const std::vector<double>& lengths);
    static std::optional<double> unitCount(const std::vector<double>& lengths);

    std::string frenchName(bool isRest) const;

    friend bool operator==(const NotatedDuration&, const NotatedDuration&) = default;

private:
    RhythmicValue value_;
    int dots_;
    std::optional<Tuplet> tuplet_;
};

/// b, 2b, 3b … up to a, each obtained by adding b; empty unless b > 0 is finite, a ≥ b and
/// a / b < 10 000.
std::vector<double> stepTimes(double limit, double step);

/// The barlines L, 2L, 3L … not above `duration` for a uniform measure length L; empty
/// unless L > 0 is finite, duration ≥ L and duration / L < 10 000.
std::vector<double> evenBarlineTimes(double duration, double measureLength);

} // namespace qv

template <> struct std::hash<qv::NotatedDuration> {
    std::size_t operator()(const qv::NotatedDuration& figure) const noexcept;
};
