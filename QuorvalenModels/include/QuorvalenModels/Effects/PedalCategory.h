#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// The families under which the pedal window groups the built-in pedals; `all` is the window's
/// filter that shows every pedal. The pedal catalogue stores the raw values (French words); the
/// display names are English.
enum class PedalCategory { all, dynamics, pitch, filter, gain, modulation, time, eq, creative };

inline constexpr std::array<PedalCategory, 9> allPedalCategories{
    PedalCategory::all,    PedalCategory::dynamics, PedalCategory::pitch,
    PedalCategory::filter, PedalCategory::gain,     PedalCategory::modulation,
    PedalCategory::time,   PedalCategory::eq,       PedalCategory::creative};

std::string_view rawValue(PedalCategory category) noexcept;
std::string_view displayName(PedalCategory category) noexcept;
/// Exactly one of the nine raw values, otherwise none.
std::optional<PedalCategory> pedalCategoryFromRawValue(std::string_view text) noexcept;

} // namespace qv
