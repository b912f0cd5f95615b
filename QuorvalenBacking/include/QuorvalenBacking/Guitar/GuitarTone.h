#pragma once

#include "QuorvalenBacking/Catalogue/StyleKind.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

class PeakTaker;

/// The amplifier-and-pedal colour of the rendered rhythm guitar, one preset per style.
struct GuitarTone {
    /// A centre frequency in Hz and a gain in dB; a gain of 0 is off.
    struct Band {
        double frequency = 0;
        double gain = 0;
        bool operator==(const Band&) const = default;
    };
    struct Slapback {
        double seconds = 0;
        float mix = 0;
        bool operator==(const Slapback&) const = default;
    };

    /// High-pass corner in Hz; 0 or less is off.
    double lowCut = 0;
    Band body{};
    Band presence{};
    /// Low-pass corner in Hz; 0 or less is off.
    double highCut = 0;
    /// Soft saturation 0…1.
    double drive = 0;
    /// Compression 0…1.
    double compress = 0;
    /// Chorus mix 0…1.
    float chorus = 0;
    Slapback slapback{};
    /// Hard-clipping fuzz 0…1.
    double fuzz = 0;
    /// Phaser depth 0…1.
    float phaser = 0;
    /// The renderer's room amount for this tone; none keeps the renderer's own.
    std::optional<float> room{};
    /// The stem goes through the heavy overdrive.
    bool heavyDrive = false;

    bool operator==(const GuitarTone&) const = default;

    /// Leaves the sound untouched.
    static GuitarTone neutral() { return {}; }
    /// The tone of a built-in style id; neutral for any other text. [any thread]
    static GuitarTone forStyle(std::string_view id);
    /// The tone of a built-in style. [any thread]
    static GuitarTone forStyle(StyleKind kind);
    /// The tone of the built-in style a song's sound names for its guitar, else that of the
    /// song's own style. [any thread]
    static GuitarTone forSong(std::string_view styleID, const std::optional<std::string>& toneStyle);

    /// One channel through the filters, saturation, compressor and echo, its peak restored.
    /// [any thread]
    std::vector<float> processChannel(std::vector<float> samples, double sampleRate) const;
    /// The same, with the peaks the saturation, the compressor and the restore work from taken
    /// from `peaks` (at "input", "fuzz", "drive", "compressor" and "output"). [any thread]
    std::vector<float> processChannel(std::vector<float> samples, double sampleRate,
                                      const PeakTaker& peaks) const;
    /// Both channels, then the phaser and the chorus; the neutral tone returns them unchanged.
    /// [any thread]
    std::pair<std::vector<float>, std::vector<float>>
    process(std::vector<float> left, std::vector<float> right, double sampleRate) const;
    /// The phaser and the chorus alone, over channels that went through `processChannel`.
    /// [any thread]
    void applyStereoEffects(std::vector<float>& left, std::vector<float>& right, double sampleRate) const;
};

} // namespace qv
