#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

/// A key signature: sharps (positive fifths) or flats (negative), major or minor. Letters
/// are numbered 0 = C … 6 = B.
class KeySignature {
public:
    /// Clamps fifths to −7…7.
    KeySignature(std::int64_t fifths = 0, bool isMinor = false);
    /// The key as a file holds it: fifths taken as they stand, even outside −7…7 (nine sharps
    /// are D♯ major). Every query below holds for any count.
    static KeySignature stored(std::int64_t fifths, bool isMinor);

    static KeySignature cMajor() { return {}; }
    /// For fifths −7…7, the major then the minor key.
    static const std::vector<KeySignature>& all();

    static constexpr std::array<int, 7> sharpOrder{3, 0, 4, 1, 5, 2, 6};
    static constexpr std::array<int, 7> flatOrder{6, 2, 5, 1, 4, 0, 3};

    std::int64_t fifths() const { return fifths_; }
    bool isMinor() const { return isMinor_; }

    /// |fifths|; the most negative count, whose size has no 64-bit value, counts the largest one.
    std::int64_t accidentalCount() const;
    bool usesFlats() const { return fifths_ < 0; }
    std::vector<int> alteredLetters() const;
    /// +1, −1 or 0: what the signature does to the letter.
    int alteration(int letter) const;
    int tonicPitchClass() const;
    /// "do majeur", "fa♯ mineur"; fifths outside −7…7 are clamped first.
    std::string name() const;
    /// The key a transposition by `semitones` gives; seven sharps or flats become five of
    /// the other sign.
    KeySignature transposed(std::int64_t semitones) const;

    friend bool operator==(const KeySignature&, const KeySignature&) = default;

private:
    std::int64_t fifths_ = 0;
    bool isMinor_ = false;
};

nlohmann::json toJson(const KeySignature& key);
/// Both keys are required; fifths are read as stored, without clamping. Throws JsonReadError.
KeySignature keySignatureFromJson(const nlohmann::json& value);

} // namespace qv

template <> struct std::hash<qv::KeySignature> {
    std::size_t operator()(const qv::KeySignature& key) const noexcept
    {
        return std::hash<std::int64_t>{}(key.fifths()) * 2 + (key.isMinor() ? 1 : 0);
    }
};
