/*
 * Derives key signatures, related keys and names from a tonic and a mode. Signatures and relative
 * keys are worked out on the line of fifths, where F is 0 and C is 1.
 */
#include "MusicTheory/Key.h"

#include "MusicTheory/Hashing.h"

namespace qv {

namespace {
constexpr int minorKeyFifthsShift = 3; // A minor sits three fifths above C major
} // namespace

std::string_view rawValue(KeyMode mode)
{
    return mode == KeyMode::major ? "major" : "minor";
}

std::optional<KeyMode> keyModeFromRaw(std::string_view text)
{
    for (const KeyMode mode : allKeyModes) {
        // The match is exact and case-sensitive, so "Major" finds no mode.
        if (rawValue(mode) == text) {
            return mode;
        }
    }
    return std::nullopt;
}

int Key::fifths() const
{
    const int shift = mode == KeyMode::major ? 0 : minorKeyFifthsShift;
    // Subtracting 1 puts C major at zero. E♭ minor gives -2 - 1 - 3 = -6, six flats.
    return tonic.fifthsPosition() - 1 - shift;
}

bool Key::hasStandardSignature() const
{
    const int value = fifths();
    // G♯ major comes to 8 and falls outside.
    return value >= -7 && value <= 7;
}

Key Key::parallel() const
{
    return Key{tonic, mode == KeyMode::major ? KeyMode::minor : KeyMode::major};
}

std::optional<Key> Key::relative() const
{
    const bool major = mode == KeyMode::major;
    // C major moves from 1 to 4, which is A. The new tonic carries no octave, unlike the one
    // parallel() keeps.
    const auto other = Note::fromFifthsPosition(tonic.fifthsPosition()
                                                + (major ? minorKeyFifthsShift : -minorKeyFifthsShift));
    // The shifted position can need an accidental that Accidental cannot express.
    if (!other) {
        return std::nullopt;
    }
    return Key{*other, major ? KeyMode::minor : KeyMode::major};
}

std::string Key::name() const
{
    std::string text(qv::name(tonic.letter));
    text += signAfterLetter(tonic.accidental);
    text += ' ';
    text += rawValue(mode);
    return text;
}

} // namespace qv

std::size_t std::hash<qv::Key>::operator()(const qv::Key& key) const noexcept
{
    std::size_t seed = std::hash<qv::Note>{}(key.tonic);
    qv::hashCombine(seed, qv::rawValue(key.mode));
    return seed;
}
