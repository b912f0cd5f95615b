#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv {

// The metronome's click sounds, computed from a formula per sound rather than recorded.
// All arithmetic is single precision. [any thread]
namespace ClickSynthesis {

// The sounds by index: 0 "click", 1 "wood", 2 "electronic", 3 "rimshot".
inline constexpr int soundCount = 4;
// The index of a sound name by exact match; 4 for any other name, which callers play
// as "click".
int soundIndex(std::string_view name);
// The sound index as callers play it: 0 to 3.
int playableIndex(int index);

// One mono click of the sound at the sample rate: `duration × sampleRate` frames, each
// the sound's waveform times the amplitude, clamped to −1…1. Empty when the rate gives
// no frames or the index is not a sound.
std::vector<float> makeClickBuffer(int soundIndex, float sampleRate, float frequency, float amplitude);

} // namespace ClickSynthesis

} // namespace qv
