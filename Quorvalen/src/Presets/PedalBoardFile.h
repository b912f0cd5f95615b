#pragma once

#include "Presets/PedalBoardPreset.h"
#include "Presets/PresetDocument.h"

namespace qv::PedalBoardFile {

inline constexpr std::string_view kind = "quorvalen.pedalboard";

// A pedal board as a file, dates in whole seconds. [any thread]
Bytes encode(const PedalBoardPreset& preset);
// The pedal board of a file, keeping only built-in pedals and finite values, with its chain
// normalised. Throws PresetFileError. [any thread]
PedalBoardPreset read(const Bytes& bytes);
bool isPedalBoardFile(const Bytes& bytes);

} // namespace qv::PedalBoardFile
