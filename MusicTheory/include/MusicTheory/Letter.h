#pragma once

#include <array>
#include <string_view>

namespace qv {

/// The seven note letters; the raw value runs C = 0 … B = 6.
enum class Letter { c, d, e, f, g, a, b };

inline constexpr std::array<Letter, 7> allLetters{Letter::c, Letter::d, Letter::e, Letter::f,
                                                  Letter::g, Letter::a, Letter::b};

constexpr int rawValue(Letter letter)
{
    return static_cast<int>(letter);
}

/// The letter of raw value `value` reduced into 0…6.
constexpr Letter letterFromIndex(int value)
{
    const int remainder = value % 7;
    return allLetters[static_cast<std::size_t>(remainder < 0 ? remainder + 7 : remainder)];
}

/// "C" … "B".
constexpr std::string_view name(Letter letter)
{
    constexpr std::array<std::string_view, 7> names{"C", "D", "E", "F", "G", "A", "B"};
    return names[static_cast<std::size_t>(rawValue(letter))];
}

/// Semitones above C of the natural note.
constexpr int semitones(Letter letter)
{
    constexpr std::array<int, 7> offsets{0, 2, 4, 5, 7, 9, 11};
    return offsets[static_cast<std::size_t>(rawValue(letter))];
}

/// Place on the line of fifths F C G D A E B (F = 0).
constexpr int fifthsPosition(Letter letter)
{
    constexpr std::array<int, 7> positions{1, 3, 5, 0, 2, 4, 6};
    return positions[static_cast<std::size_t>(rawValue(letter))];
}

constexpr Letter next(Letter letter)
{
    return letterFromIndex(rawValue(letter) + 1);
}

constexpr Letter previous(Letter letter)
{
    return letterFromIndex(rawValue(letter) - 1);
}

} // namespace qv
