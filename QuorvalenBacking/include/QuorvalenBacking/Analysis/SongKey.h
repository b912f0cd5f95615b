#pragma once

#include <string>

namespace qv {

/// The key of a song or of one bar: a tonic pitch class (C = 0) and its mode.
struct SongKey {
    int tonic = 0;
    bool minor = false;

    SongKey() = default;
    /// Any integer tonic is brought into 0…11.
    SongKey(int tonic, bool minor) : tonic(((tonic % 12) + 12) % 12), minor(minor) {}

    bool operator==(const SongKey&) const = default;

    /// The flat-spelled tonic, with "-" after it for minor: "Eb-", "F".
    std::string description() const;
};

} // namespace qv
