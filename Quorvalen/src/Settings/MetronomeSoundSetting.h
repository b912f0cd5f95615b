#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qv {

class DefaultsStore;
class MetronomeEngine;

// The metronome's click sound as the settings window keeps it: the stored value and
// the change that stores a new one, hands it to the metronome and lets it be heard.
// [main thread]
namespace MetronomeSoundSetting {

inline constexpr std::string_view key = "metronomeSound";
// The sounds in the order the picker lists them.
inline constexpr std::array<std::string_view, 4> values{"click", "wood", "electronic", "rimshot"};

// The stored text, "click" when none is stored.
std::string stored(const DefaultsStore& defaults);
// Nothing when `value` is the stored sound. Otherwise stores it and, when the
// metronome exists, gives it the new sound (swapped in whole, so a running metronome
// clicks with it from its next tick) and plays one preview click. True when it changed.
bool choose(DefaultsStore& defaults, MetronomeEngine* metronome, std::string_view value);

} // namespace MetronomeSoundSetting

} // namespace qv
