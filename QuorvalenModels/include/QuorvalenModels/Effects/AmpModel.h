#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// The eight amplifier models. Presets store the raw value, which is also the identifier and the name
/// shown to the user.
enum class AmpModel { svt, bassman, mesa, gk, orange, acoustic, trace, darkglass };

inline constexpr std::array<AmpModel, 8> allAmpModels{AmpModel::svt,   AmpModel::bassman,  AmpModel::mesa,
                                                      AmpModel::gk,    AmpModel::orange,   AmpModel::acoustic,
                                                      AmpModel::trace, AmpModel::darkglass};

/// One band of a model's character equaliser: frequency in Hz, gain in dB, Q.
struct EQBand {
    float freq = 0.0f;
    float gain = 0.0f;
    float q = 1.0f;
    friend bool operator==(const EQBand&, const EQBand&) = default;
};

/// Curve of the amplifier's non-linearity.
enum class SaturationType { tube, solid, diode };

/// A label of a model's sound; no processing reads it.
enum class AmpCharacter { warm, vintage, bright, aggressive, dirty, midForward, scooped };

/// The per-model record from which the amplifier processor is configured. `compression` and
/// `character` describe the model but no processing reads them.
struct AmpPreset {
    std::array<EQBand, 5> eqBands{};
    SaturationType saturation = SaturationType::tube;
    float saturationAmount = 0.0f;
    float compression = 0.0f;
    float tubeBias = 0.0f;
    float presence = 0.5f;
    AmpCharacter character = AmpCharacter::warm;
};

/// The stored name, identifier and display name ("Thunder" for `svt`).
std::string_view rawValue(AmpModel model) noexcept;
std::string_view displayName(AmpModel model) noexcept;
/// The text shown when the description has no translation.
std::string_view defaultDescription(AmpModel model) noexcept;
/// The localisation key of the description: "amp.model." + lower-case display name + ".description".
std::string descriptionKey(AmpModel model);

/// Exact, case-sensitive match of one of the eight raw values.
std::optional<AmpModel> ampModelFromRawValue(std::string_view text) noexcept;
/// A raw value, or one of the older names that earlier presets stored; none otherwise.
std::optional<AmpModel> ampModelFromStored(std::string_view text) noexcept;

/// The model's record; every model has five equaliser bands.
AmpPreset ampPreset(AmpModel model) noexcept;

} // namespace qv
