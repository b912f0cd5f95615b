#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qv {

struct BackingStyle;

/// The target level of each instrument group in dB against the drums, and the loudness
/// measure that balances rendered stems against each other.
struct BackingMix {
    double drums = 0;
    double keys = -6;
    double bass = -6;
    double guitar = -8;
    double brass = -6;
    double strings = -9;
    double percussion = -12;
    /// The renderer does not read it.
    bool bassMuted = true;

    bool operator==(const BackingMix&) const = default;

    /// The mix every render uses.
    static constexpr BackingMix standard() { return {}; }

    /// One biquad section of the loudness weighting, a0 normalised to 1.
    struct KWeighting {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

        /// The high shelf of about +4 dB above 1.7 kHz.
        static KWeighting highShelf(double sampleRate);
        /// The high pass at about 38 Hz.
        static KWeighting highPass(double sampleRate);
        /// Sum of the squared outputs of the cascade, from zero state.
        static double filteredEnergy(std::span<const float> samples, std::span<const KWeighting> stages);
    };

    /// Target levels in dB in group order, the style's offsets applied.
    std::array<double, 7> targets(const BackingStyle& style) const;

    /// The gain that brings `measured` to `reference` raised by `offsetDB`: 0 when nothing was
    /// measured, 1 without a reference.
    static double matchGain(double measured, double reference, double offsetDB);
    /// Unweighted RMS of both channels; 0 for an empty stem.
    static double rms(std::span<const float> left, std::span<const float> right);
    /// K-weighted RMS of both channels over the whole stem, linear, ungated; 0 when empty.
    /// [any thread]
    static double loudness(std::span<const float> left, std::span<const float> right, double sampleRate);
    /// The same measure over channels held in consecutive pieces and followed by silence up to
    /// `frames` frames in all (at least the pieces' length). [any thread]
    static double loudness(std::span<const std::span<const float>> left,
                           std::span<const std::span<const float>> right, std::int64_t frames,
                           double sampleRate);

    /// The JSON object with all eight keys.
    std::string toJson() const;
    /// "drums", "keys", "bass" and "bassMuted" are required; the other levels default to the
    /// standard mix. None for a missing required key, a wrong type or bad JSON.
    static std::optional<BackingMix> fromJson(const std::string& text);
};

} // namespace qv
