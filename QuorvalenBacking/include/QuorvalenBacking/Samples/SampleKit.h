#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The description of a drum kit, as its "kit.json" holds it.
struct SampleKit {
    struct Layer {
        std::uint8_t lowVelocity = 0;
        std::uint8_t highVelocity = 127;
        /// Relative to the kit folder, played in round robin.
        std::vector<std::string> files{};

        bool operator==(const Layer&) const = default;
    };

    struct Articulation {
        std::string name;
        /// Softest first.
        std::vector<Layer> layers{};

        bool operator==(const Articulation&) const = default;
    };

    std::string name;
    /// The rate of the files, which are played as stored.
    double sampleRate = 44100;
    /// By the names the kit map gives.
    std::map<std::string, Articulation, std::less<>> articulations{};
    /// Linear gain applied to a file when it is loaded.
    std::optional<std::map<std::string, float, std::less<>>> gains{};

    bool operator==(const SampleKit&) const = default;

    /// Every key but "gains" is required and typed (a velocity above 255 does not decode);
    /// unknown keys are ignored. None for anything else. [any thread]
    static std::optional<SampleKit> fromJson(std::string_view text);
    std::string toJson() const;

    /// The layer holding the velocity (below every layer: the first; otherwise, also in a
    /// gap between layers: the last), moved by `shift` within the layers, and its
    /// `index`-th file; none without the articulation, layers or files. [any thread]
    std::optional<std::string> pick(std::string_view name, std::uint8_t velocity, std::int64_t index,
                                    int shift) const;
    bool hasArticulation(std::string_view name) const { return articulations.contains(name); }
    /// How many files the layers name, counting a file named twice twice.
    std::size_t fileCount() const;
};

} // namespace qv
