#include "QuorvalenModels/Score/KeySignature.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>
#include <limits>

namespace qv {

namespace {

// Beyond this many sharps or flats a count only matters by its class of 12 and its side.
constexpr std::int64_t farCount = 1200;

} // namespace

KeySignature::KeySignature(std::int64_t fifths, bool isMinor)
    : fifths_(std::clamp<std::int64_t>(fifths, -7, 7)), isMinor_(isMinor)
{
}

KeySignature KeySignature::stored(std::int64_t fifths, bool isMinor)
{
    KeySignature key(0, isMinor);
    key.fifths_ = fifths;
    return key;
}

std::int64_t KeySignature::accidentalCount() const
{
    if (fifths_ == std::numeric_limits<std::int64_t>::min()) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return fifths_ < 0 ? -fifths_ : fifths_;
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
    // Asked for every note a passage spells, in every key a search tries: each letter's
    // place in the order of the signs is looked up, not searched.
    static constexpr auto places = [](const std::array<int, 7>& order) {
        std::array<std::int64_t, 7> place{};
        for (std::size_t i = 0; i < order.size(); ++i) {
            place[static_cast<std::size_t>(order[i])] = static_cast<std::int64_t>(i);
        }
        return place;
    };
    static constexpr std::array<std::int64_t, 7> sharpPlaces = places(sharpOrder);
    static constexpr std::array<std::int64_t, 7> flatPlaces = places(flatOrder);
    if (letter < 0 || letter > 6 || fifths_ == 0) {
        return 0;
    }
    const auto& place = fifths_ > 0 ? sharpPlaces : flatPlaces;
    if (place[static_cast<std::size_t>(letter)] >= accidentalCount()) {
        return 0;
    }
    return fifths_ > 0 ? 1 : -1;
}

int KeySignature::tonicPitchClass() const
{
    // Reduced first, so that no count overflows the product.
    const int major = static_cast<int>(((7 * (fifths_ % 12)) % 12 + 12) % 12);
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
    // Only the semitones modulo 12 matter. A stored count far outside the range stands, before
    // the steps of 12 below, for the nearest count of its class on the same side, so that the
    // steps end where they would have, soon and without overflow.
    std::int64_t fifths = fifths_;
    if (fifths > farCount) {
        fifths = farCount + (fifths - farCount) % 12;
    } else if (fifths < -farCount) {
        fifths = -farCount - (-farCount - fifths) % 12;
    }
    std::int64_t e = fifths + 7 * (semitones % 12);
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
    return KeySignature::stored(requiredInt(json, "fifths"), requiredBool(json, "isMinor"));
}

} // namespace qv
