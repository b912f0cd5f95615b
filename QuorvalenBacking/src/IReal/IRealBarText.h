#pragma once

#include "IRealMusic.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::ireal {

/// The beats of a meter text: the numerator, or a third of it for eighth meters.
std::int64_t meterBeats(std::string_view meter);

/// The slot tokens that place one bar's chords over `pulses` pulses, `cells` being the
/// cells the bar was written in.
std::vector<std::string> barSlots(const std::vector<MusicBar::Chord>& chords, std::int64_t cells,
                                  std::int64_t pulses);

/// The bars as one line of chart text.
std::string barsText(const std::vector<MusicBar>& bars, std::string_view meter);

/// The grid when it reads as a chart, else the grid without its jumps when that reads, else
/// the grid unchanged.
std::string gridText(const std::string& grid, std::string_view meter);

} // namespace qv::ireal
