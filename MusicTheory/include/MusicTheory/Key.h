#pragma once

#include "MusicTheory/Note.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

enum class KeyMode { major, minor };

inline constexpr std::array<KeyMode, 2> allKeyModes{KeyMode::major, KeyMode::minor};

/// "major" or "minor".
std::string_view rawValue(KeyMode mode);
/// Exactly "major" or "minor" (case counts); none otherwise.
std::optional<KeyMode> keyModeFromRaw(std::string_view text);

/// A key: a tonic without octave and major or minor.
struct Key {
    /// Keeps the tonic's letter and accidental and drops its octave.
    Key(Note tonic, KeyMode mode) : tonic(tonic.withoutOctave()), mode(mode) {}

    Note tonic;
    KeyMode mode;

    bool operator==(const Key&) const = default;

    /// Sharps (positive) or flats (negative) of the signature; may lie outside −7…7 (G♯ major is 8).
    int fifths() const;
    bool hasStandardSignature() const;
    /// Same tonic, other mode.
    Key parallel() const;
    /// Three fifths up for a major key, three down for a minor one; none beyond double accidentals.
    std::optional<Key> relative() const;
    /// "C major", "F♯ minor", "B♭ major".
    std::string name() const;

    static const Key cMajor;
    static const Key aMinor;
    static const Key defaultKey;
};

inline const Key Key::cMajor{Note{Letter::c, Accidental::natural, std::nullopt}, KeyMode::major};
inline const Key Key::aMinor{Note{Letter::a, Accidental::natural, std::nullopt}, KeyMode::minor};
inline const Key Key::defaultKey = Key::cMajor;

} // namespace qv

template <> struct std::hash<qv::Key> {
    std::size_t operator()(const qv::Key& key) const noexcept;
};
