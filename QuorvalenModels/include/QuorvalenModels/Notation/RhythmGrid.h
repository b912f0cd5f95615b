#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace qv::RhythmGrid {

/// The subdivision of a beat that playing follows; the raw value is subdivisions per beat.
enum class Division { quarter = 1, eighth = 2, triplet = 3, sixteenth = 4 };

inline constexpr Division allDivisions[] = {Division::quarter, Division::eighth, Division::triplet,
                                            Division::sixteenth};

inline int subdivisions(Division division)
{
    return static_cast<int>(division);
}
std::optional<Division> divisionFromRaw(int raw);
std::string_view frenchLabel(Division division);

/// A grid found for a list of onsets: points at offset + k × step.
struct Fit {
    Division division = Division::quarter;
    double step = 0;
    double offset = 0;
    double medianDeviation = 0;
    /// One time per onset, in the order given: moved onto the grid or unchanged.
    std::vector<double> times;
    int snapped = 0;
};

struct PhaseFit {
    double offset = 0;
    double medianDeviation = 0;
};

/// The best of 48 phases of the division's grid, by median deviation. [any thread]
PhaseFit phaseFit(Division division, const std::vector<double>& times, double beat);

/// The subdivision and phase the onsets follow, with each close onset snapped onto the
/// grid; none with fewer than four onsets or a beat not above 0. [any thread]
std::optional<Fit> fit(const std::vector<double>& times, double beat);

} // namespace qv::RhythmGrid
