#pragma once

#include "QuorvalenBacking/Core/DrumVoice.h"
#include "QuorvalenBacking/Drums/DrumHit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::DrumKitMap {

/// The articulation a stick hit asks the kit for. [any thread]
std::string_view name(std::uint8_t note, DrumVoice voice);
inline std::string_view name(const DrumHit& hit)
{
    return name(hit.note, hit.voice);
}
/// The articulation a brush hit asks for; none for the kick and the hi-hat pedal. [any thread]
std::optional<std::string_view> brushName(std::uint8_t note, DrumVoice voice);
inline std::optional<std::string_view> brushName(const DrumHit& hit)
{
    return brushName(hit.note, hit.voice);
}

/// Every name `name` can give.
inline constexpr std::array<std::string_view, 16> names{"Kdrum_with_contact",
                                                        "Snare",
                                                        "Snare_rim",
                                                        "Hihat_closed",
                                                        "Hihat_closed_shank",
                                                        "Hihat_semi_open",
                                                        "Hihat_open",
                                                        "Hihat_open_tip",
                                                        "Hihat_foot",
                                                        "Ride_tip",
                                                        "Ride_shank_bell",
                                                        "Crash_left_shank",
                                                        "Crash_right_shank",
                                                        "Tom1",
                                                        "Tom2",
                                                        "Tom3"};
/// Every name `brushName` can give.
inline constexpr std::array<std::string_view, 10> brushNames{
    "Snare_whisker", "Snare_circle_whisker", "Hihat_closed_whisker", "Hihat_open_whisker",
    "Ride_whisker",  "Crash_left_whisker",   "Crash_right_whisker",  "Tom1_whisker",
    "Tom2_whisker",  "Tom3_whisker"};

} // namespace qv::DrumKitMap
