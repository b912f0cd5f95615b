/*
 * Divides a bar into slots, beats times subdivisions, and tells the role, group and duration of a
 * slot. The constructor turns the signature's beat groups into a list of starting slots, which the
 * role and group lookups search. Both wrap the slot into the bar first, so a running counter can
 * be passed in as it is.
 */
#include "QuorvalenModels/Theory/MetronomeGrid.h"

#include <MusicTheory/PitchClass.h>

#include <algorithm>
#include <array>

namespace qv {

namespace {

// Bars hold at most 32 beats; capping the subdivisions keeps every slot number within an int.
constexpr int maximumSubdivisions = 1 << 20;

} // namespace

MetronomeGrid::MetronomeGrid(TimeSignature signature, int subdivisions)
    : signature_(std::move(signature)), subdivisions_(std::clamp(subdivisions, 1, maximumSubdivisions))
{
    int start = 0;
    // Groups of 3, 2 and 2 beats with 2 subdivisions start at slots 0, 6 and 10. The list must
    // stay ascending for the binary search in groupIndex.
    for (const int group : signature_.groups()) {
        groupStarts_.push_back(start * subdivisions_);
        start += group;
    }
}

int MetronomeGrid::slotCount() const
{
    // At least 1, because wrapped uses this as its modulus.
    return std::max(signature_.beats() * subdivisions_, 1);
}

int MetronomeGrid::groupCount() const
{
    return std::max(static_cast<int>(groupStarts_.size()), 1);
}

int MetronomeGrid::wrapped(int slot) const
{
    return positiveModulo(slot, slotCount());
}

MetronomeGrid::Role MetronomeGrid::role(int slot) const
{
    const int position = wrapped(slot);
    // Slot 0 also stands in groupStarts_ as the first group's start, so the accent has to be
    // tested before the beat.
    if (position == 0) {
        return Role::accent;
    }
    return std::find(groupStarts_.begin(), groupStarts_.end(), position) != groupStarts_.end()
               ? Role::beat
               : Role::subdivision;
}

int MetronomeGrid::groupIndex(int slot) const
{
    const int position = wrapped(slot);
    // This finds the first start beyond the position, so the group is the one before it: with
    // starts 0, 6 and 10, position 7 stops at index 2 and gives group 1.
    const auto after = std::upper_bound(groupStarts_.begin(), groupStarts_.end(), position);
    return after == groupStarts_.begin() ? 0 : static_cast<int>(after - groupStarts_.begin()) - 1;
}

double MetronomeGrid::slotDuration(double tempo) const
{
    // Written as a negation so that a NaN tempo gives 0 as well.
    if (!(tempo > 0.0)) {
        return 0.0;
    }
    // The tempo counts quarters: at 120, a unit one quarter long with 2 subdivisions gives 0.25
    // seconds.
    return 60.0 / tempo * lengthInQuarters(signature_.unit()) / subdivisions_;
}

double MetronomeGrid::barDuration(double tempo) const
{
    return slotDuration(tempo) * slotCount();
}

std::string_view rawValue(MetronomeGrid::Role role)
{
    constexpr std::array<std::string_view, 3> names{"accent", "beat", "subdivision"};
    return names[static_cast<std::size_t>(role)];
}

std::optional<MetronomeGrid::Role> metronomeRoleFromRaw(std::string_view text)
{
    for (const auto role :
         {MetronomeGrid::Role::accent, MetronomeGrid::Role::beat, MetronomeGrid::Role::subdivision}) {
        if (rawValue(role) == text) {
            return role;
        }
    }
    return std::nullopt;
}

} // namespace qv
