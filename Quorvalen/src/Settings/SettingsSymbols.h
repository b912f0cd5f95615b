#pragma once

namespace qv {

// Adds the symbols of the settings window's tabs to the design's table: a gear for the
// general tab and a painter's palette for the appearance tab, beside the loudspeaker the audio
// tab shares with the cabinet's section. [main thread]
void registerSettingsSymbols();

} // namespace qv
