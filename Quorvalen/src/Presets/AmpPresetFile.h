#pragma once

#include "Presets/PresetDocument.h"

#include "QuorvalenModels/Effects/Preset.h"

namespace qv::AmpPresetFile {

inline constexpr std::string_view kind = "quorvalen.amppreset";

// A user preset as a file; non-finite values are not written. [any thread]
Bytes encode(const Preset& preset);
// The preset of a file, made a user preset with finite values and amplifier controls within their
// knobs. Throws PresetFileError. [any thread]
Preset read(const Bytes& bytes);
bool isAmpPresetFile(const Bytes& bytes);

} // namespace qv::AmpPresetFile
