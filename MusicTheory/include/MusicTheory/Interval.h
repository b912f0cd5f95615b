#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

enum class Quality { diminished, minor, perfect, major, augmented };

inline constexpr std::array<Quality, 5> allQualities{Quality::diminished, Quality::minor, Quality::perfect,
                                                     Quality::major, Quality::augmented};

/// "d", "m", "P", "M" or "A".
std::string_view abbreviation(Quality quality);

/// A spelled interval: degree number counted from 1 (1 unison, 8 octave, 9 ninth …) and quality.
/// Enharmonic intervals are different values: (4, augmented) ≠ (5, diminished).
struct Interval {
    int number;
    Quality quality;

    constexpr bool operator==(const Interval&) const = default;

    /// Size in semitones. The quality is applied without checking it against the degree:
    /// (4, minor) counts like a diminished fourth.
    int semitones() const;
    /// Diatonic steps: number − 1.
    constexpr int steps() const { return number - 1; }
    /// True above the octave; the octave itself is simple.
    constexpr bool isCompound() const { return number > 8; }
    /// Reduced into the octave (ninth → second, fifteenth → unison). Requires a valid interval.
    Interval simple() const;
    /// The complement within the octave, after reducing (m3 → M6, A4 → d5, M9 → m7).
    /// Requires a valid interval.
    Interval inverted() const;
    /// Quality abbreviation then number: "P1", "m3", "M9".
    std::string shortName() const;
    /// Whether the quality suits the degree class (perfect classes take P, d, A; others m, M, d, A).
    bool isValid() const;

    static const Interval unison;
    static const Interval minorSecond;
    static const Interval majorSecond;
    static const Interval minorThird;
    static const Interval majorThird;
    static const Interval perfectFourth;
    static const Interval augmentedFourth;
    static const Interval diminishedFifth;
    static const Interval perfectFifth;
    static const Interval minorSixth;
    static const Interval majorSixth;
    static const Interval minorSeventh;
    static const Interval majorSeventh;
    static const Interval octave;
};

inline constexpr Interval Interval::unison{1, Quality::perfect};
inline constexpr Interval Interval::minorSecond{2, Quality::minor};
inline constexpr Interval Interval::majorSecond{2, Quality::major};
inline constexpr Interval Interval::minorThird{3, Quality::minor};
inline constexpr Interval Interval::majorThird{3, Quality::major};
inline constexpr Interval Interval::perfectFourth{4, Quality::perfect};
inline constexpr Interval Interval::augmentedFourth{4, Quality::augmented};
inline constexpr Interval Interval::diminishedFifth{5, Quality::diminished};
inline constexpr Interval Interval::perfectFifth{5, Quality::perfect};
inline constexpr Interval Interval::minorSixth{6, Quality::minor};
inline constexpr Interval Interval::majorSixth{6, Quality::major};
inline constexpr Interval Interval::minorSeventh{7, Quality::minor};
inline constexpr Interval Interval::majorSeventh{7, Quality::major};
inline constexpr Interval Interval::octave{8, Quality::perfect};

} // namespace qv

template <> struct std::hash<qv::Interval> {
    std::size_t operator()(const qv::Interval& interval) const noexcept;
};
