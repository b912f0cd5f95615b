#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The description of a pitched sample instrument, as its "instrument.json" holds it: the
/// recorded rate, the release added after every note and the key and velocity zones.
struct PitchedInstrument {
    struct Zone {
        std::int64_t lowKey = 0;
        std::int64_t highKey = 0;
        /// The key at which the zone's files sound at their recorded pitch.
        std::int64_t center = 0;
        /// Cents added to the pitch shift of every note of the zone.
        double tune = 0;
        std::uint8_t lowVelocity = 0;
        std::uint8_t highVelocity = 127;
        /// Relative to the instrument folder, played in round robin.
        std::vector<std::string> files{};

        bool operator==(const Zone&) const = default;
    };

    /// The file a note plays and how much faster than recorded it is read.
    struct Pick {
        std::string file;
        double ratio = 1;

        bool operator==(const Pick&) const = default;
    };

    std::string name;
    /// The rate the files were recorded at; the rate written in each file is not consulted.
    double sampleRate = 44100;
    /// Seconds of release after the held length of every note.
    double release = 0;
    /// Tried in this order.
    std::vector<Zone> zones{};

    bool operator==(const PitchedInstrument&) const = default;

    /// Every key is required and typed (a velocity above 255 does not decode); unknown keys
    /// are ignored. None for anything else. [any thread]
    static std::optional<PitchedInstrument> fromJson(std::string_view text);
    std::string toJson() const;

    /// The zone holding the key (else the zones whose centre lies nearest, the first listed
    /// winning a tie), then the first containing the velocity (else the nearest range), and
    /// its `index`-th file in round robin; none without zones or files. [any thread]
    std::optional<Pick> pick(std::int64_t key, std::uint8_t velocity, std::int64_t index) const;
};

} // namespace qv
