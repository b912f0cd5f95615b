#include "QuorvalenModels/Score/KeySignature.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>

namespace qv {

KeySignature::KeySignature(std::int64_t fifths, bool isMinor)
    : fifths_(std::clamp<std::int64_t>(fifths, -7, 7)), isMinor_(isMinor)
{
}

const std::vector<KeySignature>& KeySignature::all()
{
    static const std::vector<KeySignature> keys = [] {
        std::vector<KeySignature> list;
        for (int fifths = -7; fifths <= 7; ++fifths) {
            list.emplace_back(fifths, false);
            list.emplace_back(fifths, true);
        }
        return list;
    }();
    return keys;
}

std::vector<int> KeySignature::alteredLetters() const
{
    const auto& order = fifths_ > 0 ? sharpOrder : flatOrder;
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(accidentalCount(), 7));
    return std::vector<int>(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count));
}

int KeySignature::alteration(int letter) const
{
    // Asked for every note a passage spells, in every key a search tries: no list is built.
    const auto& order = fifths_ > 0 ? sharpOrder : flatOrder;
    const auto altered = order.begin() + std::min<std::int64_t>(accidentalCount(), 7);
    if (std::find(order.begin(), altered, letter) == altered) {
        return 0;
    }
    return fifths_ > 0 ? 1 : -1;
}

int KeySignature::tonicPitchClass() const
{
    const int major = static_cast<int>(((7 * fifths_) % 12 + 12) % 12);
    return isMinor_ ? (major + 9) % 12 : major;
}

std::string KeySignature::name() const
{
    static constexpr const char* major[] = {"do♭", "sol♭", "ré♭", "la♭", "mi♭", "si♭", "fa", "do",
                                            "sol", "ré",   "la",  "mi",  "si",  "fa♯", "do♯"};
    static constexpr const char* minor[] = {"la♭", "mi♭", "si♭", "fa",  "do",   "sol", "ré", "la",
                                            "mi",  "si",  "fa♯", "do♯", "sol♯", "ré♯", "la♯"};
    const auto index = static_cast<std::size_t>(std::clamp<std::int64_t>(fifths_, -7, 7) + 7);
    return std::string(isMinor_ ? minor[index] : major[index]) + (isMinor_ ? " mineur" : " majeur");
}

KeySignature KeySignature::transposed(std::int64_t semitones) const
{
    if (semitones == 0) {
        return *this;
    }
    // Only the semitones modulo 12 matter; reducing first keeps the arithmetic bounded.
    std::int64_t e = fifths_ + 7 * (semitones % 12);
    while (e > 7) {
        e -= 12;
    }
    while (e < -7) {
        e += 12;
    }
    if (e == 7) {
        e = -5;
    } else if (e == -7) {
        e = 5;
    }
    return {e, isMinor_};
}

nlohmann::json toJson(const KeySignature& key)
{
    return {{"fifths", key.fifths()}, {"isMinor", key.isMinor()}};
}

KeySignature keySignatureFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "keySignature");
    return {requiredInt(json, "fifths"), requiredBool(json, "isMinor")};
}

} // namespace qv
