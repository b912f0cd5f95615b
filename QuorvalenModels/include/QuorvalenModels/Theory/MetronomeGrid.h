#pragma once

#include "QuorvalenModels/Notation/TimeSignature.h"

#include <optional>
#include <string_view>
#include <vector>

namespace qv {

/// One bar of a time signature cut into equal click slots (`subdivisions` per beat), with the
/// click each slot gets and the beat group it belongs to. Slot arguments may be any integer: they
/// are wrapped into the bar first (with 8 slots, −1 is 7 and 9 is 1). [any thread]
class MetronomeGrid {
public:
    enum class Role {
        accent,      ///< the first slot of the bar
        beat,        ///< the first slot of every other beat group
        subdivision, ///< every other slot
    };

    /// Subdivisions below 1 become 1; the grouping in force is the signature's own, else its
    /// default grouping.
    MetronomeGrid(TimeSignature signature, int subdivisions);

    const TimeSignature& signature() const { return signature_; }
    int subdivisions() const { return subdivisions_; }

    /// beats × subdivisions, at least 1.
    int slotCount() const;
    /// The first slot of each beat group, ascending.
    const std::vector<int>& groupStarts() const { return groupStarts_; }
    /// The number of beat groups, at least 1.
    int groupCount() const;
    Role role(int slot) const;
    int groupIndex(int slot) const;

    /// Seconds per slot at a tempo in quarter notes per minute, whatever the unit; 0 for a tempo
    /// that is not above 0.
    double slotDuration(double tempo) const;
    double barDuration(double tempo) const;

    friend bool operator==(const MetronomeGrid& left, const MetronomeGrid& right)
    {
        return left.signature_ == right.signature_ && left.subdivisions_ == right.subdivisions_;
    }

private:
    int wrapped(int slot) const;

    TimeSignature signature_;
    int subdivisions_;
    std::vector<int> groupStarts_;
};

/// "accent", "beat" or "subdivision".
std::string_view rawValue(MetronomeGrid::Role role);
/// The role whose raw value is exactly `text`; none otherwise.
std::optional<MetronomeGrid::Role> metronomeRoleFromRaw(std::string_view text);

} // namespace qv
