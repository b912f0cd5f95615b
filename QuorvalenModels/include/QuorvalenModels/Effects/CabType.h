#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// The five cabinets. The raw value is also the name shown to the user; it contains the
/// multiplication sign U+00D7, not the letter x.
enum class CabType { bass4x10, bass1x15, bass8x10, combo1x12, di };

inline constexpr std::array<CabType, 5> allCabTypes{CabType::bass4x10, CabType::bass1x15, CabType::bass8x10,
                                                    CabType::combo1x12, CabType::di};

std::string_view rawValue(CabType type) noexcept;

/// Exact, case-sensitive match of one of the five raw values.
std::optional<CabType> cabTypeFromRawValue(std::string_view text) noexcept;
/// A raw value, or one of the older names that earlier presets stored; none otherwise.
std::optional<CabType> cabTypeFromStored(std::string_view text) noexcept;

} // namespace qv
