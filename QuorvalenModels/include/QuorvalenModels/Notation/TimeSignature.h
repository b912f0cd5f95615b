#pragma once

#include "QuorvalenModels/Notation/RhythmicValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// A metre: 1 to 32 beats of a unit note value, with an optional grouping of the beats.
/// Every signature is validated when it is made, so a stored one never breaks these
/// invariants: the unit is never a double whole note, and a stored grouping is non-empty,
/// has parts of at least 1 adding up to the beats, and differs from the default grouping.
class TimeSignature {
public:
    enum class Family { simple, compound, asymmetric };

    /// 4/4 without grouping.
    TimeSignature() = default;
    /// Clamps the beats to 1…32, turns a double whole unit into a quarter and keeps the
    /// grouping only when it is valid and not the default one.
    TimeSignature(int beats, RhythmicValue unit, std::optional<std::vector<int>> grouping = std::nullopt);

    static TimeSignature fourFour() { return {}; }
    /// The 20 common signatures, in the order the signature menus list them.
    static const std::vector<TimeSignature>& common();

    int beats() const { return beats_; }
    RhythmicValue unit() const { return unit_; }
    const std::optional<std::vector<int>>& grouping() const { return grouping_; }

    TimeSignature withGrouping(std::optional<std::vector<int>> grouping) const;

    Family family() const;
    static Family family(int beats, RhythmicValue unit);
    std::vector<int> defaultGrouping() const;
    static std::vector<int> defaultGrouping(int beats, RhythmicValue unit);
    static std::vector<int> groupingForFamily(Family family, int beats, RhythmicValue unit);
    /// Every ordered way of writing `beats` as a sum of 2s and 3s, in lexicographic order.
    static std::vector<std::vector<int>> enumerateGroupings(int beats);

    /// The stored grouping, else the default one.
    std::vector<int> groups() const;
    /// The stored grouping for units of an eighth or shorter, else the default grouping.
    std::vector<int> beatGroups() const;
    bool usesDefaultGrouping() const { return !grouping_.has_value(); }
    /// The default grouping first, then the 2-and-3 groupings that differ from it.
    std::vector<std::vector<int>> groupingChoices() const;
    bool hasGroupingChoices() const;

    /// Length of one beat in quarter notes.
    double beatLength() const;

    /// "6/8".
    std::string label() const;
    /// The label, then a blank and the grouping when one is stored: "7/8 3+2+2".
    std::string id() const;
    /// "2+2+3"; an empty list gives an empty text.
    static std::string groupingLabel(const std::vector<int>& groups);
    std::string groupsLabel() const { return groupingLabel(groups()); }

    friend bool operator==(const TimeSignature&, const TimeSignature&) = default;

private:
    int beats_ = 4;
    RhythmicValue unit_ = RhythmicValue::quarter;
    std::optional<std::vector<int>> grouping_{};
};

/// "simple", "compound", "asymmetric".
std::string_view rawValue(TimeSignature::Family family);
std::optional<TimeSignature::Family> timeSignatureFamilyFromRaw(std::string_view raw);
/// French family names that views fall back on when a localised name is missing.
std::string_view fallbackName(TimeSignature::Family family);

} // namespace qv

template <> struct std::hash<qv::TimeSignature> {
    std::size_t operator()(const qv::TimeSignature& signature) const noexcept;
};
