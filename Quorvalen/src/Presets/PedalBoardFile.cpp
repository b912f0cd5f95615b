/*
 * Turns a pedal board into file bytes and back by wrapping its JSON in the PresetDocument envelope
 * under its own kind.
 */
#include "Presets/PedalBoardFile.h"

#include "Presets/EffectParameters.h"
#include "Presets/FiniteValues.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

namespace qv::PedalBoardFile {

Bytes encode(const PedalBoardPreset& preset)
{
    return PresetDocument::encode(kind, toJson(preset, PresetDateForm::iso8601));
}

PedalBoardPreset read(const Bytes& bytes)
{
    // Kept outside the try block: its PresetFileError may be of kind tooNew, which the catch below
    // would flatten to unreadable.
    const nlohmann::json json = PresetDocument::readPreset(bytes, kind);
    PedalBoardPreset preset;
    try {
        preset = pedalBoardPresetFromJson(json, PresetDateForm::iso8601);
    } catch (const std::exception& error) {
        throw PresetFileError(PresetFileError::Kind::unreadable, error.what());
    }
    std::erase_if(preset.effects, [](const EffectState& effect) { return !isBuiltInPedal(effect.name); });
    preset.effects = withFiniteParameters(std::move(preset.effects));
    // A missing chain stays missing, because none already stands for the default order.
    if (preset.chain)
        preset.chain = PedalChain::normalizedOrder(preset.chain);
    return preset;
}

bool isPedalBoardFile(const Bytes& bytes)
{
    return PresetDocument::isKind(bytes, kind);
}

} // namespace qv::PedalBoardFile
