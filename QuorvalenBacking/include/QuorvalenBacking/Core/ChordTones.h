#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

/// The part writers' view of one chord symbol: root and bass as pitch classes, and the third,
/// fifth, seventh and remaining tensions as intervals 0…11 above the root. No part writer
/// reads chord text itself; they all build this value.
struct ChordTones {
    /// The text exactly as given.
    std::string symbol;
    int root = 0;
    /// The slash bass, or the root.
    int bass = 0;
    /// 3 or 4, or the suspended 2 or 5 that replaces it.
    std::optional<int> third{};
    /// 6, 7 or 8.
    std::optional<int> fifth{};
    /// 9, 10 or 11; 9 also stands for the added sixth of a chord without a seventh.
    std::optional<int> seventh{};
    /// Every other chord tone in spelling order; never 0 nor a present third, fifth or seventh.
    std::vector<int> tensions{};

    bool operator==(const ChordTones&) const = default;

    /// None exactly when the chord parser cannot read the text. [any thread]
    static std::optional<ChordTones> make(const std::string& symbol);

    /// (root + interval) mod 12.
    int pitchClass(int interval) const;
    bool hasTension(int interval) const;
    /// The fifth the voicings sound: a perfect fifth with a flat thirteenth sounds as 8.
    std::optional<int> soundingFifth() const;
    /// The sorted chord-scale intervals above the root.
    std::vector<int> scaleIntervals() const;
};

} // namespace qv
