#pragma once

#include "QuorvalenBacking/Chart/ChartBar.h"

#include <cstdint>
#include <string_view>

namespace qv {

/// 64-bit FNV-1a folding, kept bit for bit because arrangements are reproduced from the
/// seeds derived with it: the same song always renders the same way.
class SeedHash {
public:
    static constexpr std::uint64_t offsetBasis = 0xcbf29ce484222325ULL;
    static constexpr std::uint64_t prime = 0x100000001b3ULL;

    explicit SeedHash(std::uint64_t start = offsetBasis) : value_(start) {}

    /// Folds one byte of text, or one whole 64-bit key.
    void add(std::uint64_t value) { value_ = (value_ ^ value) * prime; }
    void addText(std::string_view text);
    void addChord(const ChartChord& chord);
    std::uint64_t value() const { return value_; }
    /// The low 31 bits.
    std::int64_t seed() const { return static_cast<std::int64_t>(value_ & 0x7fffffffULL); }

private:
    std::uint64_t value_;
};

/// A stable seed of the chords of a list of bars (any bar type with `chords`): the same
/// symbols on the same beats give the same seed, whatever else the bars hold. 69346085
/// without chords. [any thread]
template <typename Bars> std::int64_t chordSeed(const Bars& bars)
{
    SeedHash hash;
    for (const auto& bar : bars) {
        for (const ChartChord& chord : bar.chords) {
            hash.addChord(chord);
        }
    }
    return hash.seed();
}

/// A stable seed of a text, such as a style identifier; 0x7f4a7c15 for the empty text.
std::int64_t textSeed(std::string_view text);

} // namespace qv
