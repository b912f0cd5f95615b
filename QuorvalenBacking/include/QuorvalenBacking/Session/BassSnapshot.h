#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

/// The recorded bass notes that the backing's bass line is played from, taken once
/// on the main thread and read by renders on any thread. Never changes once made.
struct BassSnapshot {
    struct Note {
        /// One channel of the recording, shared with the library that decoded it rather than
        /// copied; never null in a snapshot.
        std::shared_ptr<const std::vector<float>> samples{};
        /// Playback rate that turns the recording into this key.
        float pitchRatio = 1;
        bool operator==(const Note&) const = default;
    };

    /// The lowest and highest keys a snapshot holds.
    static constexpr int lowestKey = 24;
    static constexpr int highestKey = 60;

    std::map<int, Note> notes{};
    double sampleRate = 44100;

    bool operator==(const BassSnapshot&) const = default;

    /// The note held for `seconds`, then faded out over 40 ms, at `sampleRate` and scaled by
    /// `velocity` / 127; shorter when the recording runs out. None without a recording of
    /// the key or when nothing would sound. [any thread]
    std::optional<std::vector<float>> renderNote(int midi, std::uint8_t velocity, double seconds,
                                                 double sampleRate) const;
};

} // namespace qv
