/*
 * Wraps a preset as a document of this module's own kind and reads it back, mending its values on
 * both ways.
 */
#include "Presets/AmpPresetFile.h"

#include "Presets/FiniteValues.h"

#include "QuorvalenModels/Effects/PresetJson.h"

namespace qv::AmpPresetFile {

Bytes encode(const Preset& preset)
{
    return PresetDocument::encode(kind, toJson(withFiniteValues(preset), PresetDateForm::iso8601));
}

Preset read(const Bytes& bytes)
{
    const nlohmann::json json = PresetDocument::readPreset(bytes, kind);
    // Conversion errors leave as PresetFileError; readPreset stands outside, so its own error
    // kinds pass unchanged.
    try {
        return sanitizedImport(presetFromJson(json, PresetDateForm::iso8601));
    } catch (const std::exception& error) {
        throw PresetFileError(PresetFileError::Kind::unreadable, error.what());
    }
}

bool isAmpPresetFile(const Bytes& bytes)
{
    return PresetDocument::isKind(bytes, kind);
}

} // namespace qv::AmpPresetFile
