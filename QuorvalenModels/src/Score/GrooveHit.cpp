/*
 * Ties drum pieces to names, MIDI keys and JSON, and hashes a hit from its onset, piece and
 * accent. The names and keys tables are indexed by the enumerator's integer value, so a change to
 * the enum order must be made in both.
 */
#include "QuorvalenModels/Score/GrooveHit.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <functional>
#include <string>

namespace qv {

std::string_view name(GroovePiece piece)
{
    static constexpr std::string_view names[] = {"kick", "snare", "hiHat", "openHiHat", "pedalHiHat",
                                                 "tom",  "crash", "ride",  "other"};
    return names[static_cast<int>(piece)];
}

int midiNote(GroovePiece piece)
{
    static constexpr int keys[] = {36, 38, 42, 46, 44, 45, 49, 51, 37};
    return keys[static_cast<int>(piece)];
}

// Several keys share one piece, so a trip through midiNote can change the key: 35 becomes kick,
// and kick gives 36.
GroovePiece groovePieceFromMIDINote(std::int64_t key)
{
    using enum GroovePiece;
    // Keys 35 to 59 of the General MIDI percussion map.
    static constexpr GroovePiece map[] = {
        kick, kick,  snare, snare, snare, snare, tom,   hiHat, tom,   pedalHiHat, tom,   openHiHat, tom,
        tom,  crash, tom,   ride,  crash, ride,  other, crash, other, crash,      other, ride,
    };
    if (key < 35 || key > 59) {
        return other;
    }
    // The range check above keeps the index within the 25 entries; key 42 reads index 7, hiHat.
    return map[key - 35];
}

nlohmann::json toJson(const GrooveHit& hit)
{
    nlohmann::json json{{"onset", hit.onset}, {"piece", name(hit.piece)}};
    if (hit.accented) {
        json["accented"] = true;
    }
    return json;
}

GrooveHit grooveHitFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "drums");
    GrooveHit hit{requiredDouble(json, "onset"), GroovePiece::other,
                  optionalBool(json, "accented").value_or(false)};
    // An absent piece stays other, while a present but unknown name throws.
    if (const auto piece = optionalString(json, "piece")) {
        bool found = false;
        for (GroovePiece candidate : allGroovePieces) {
            if (name(candidate) == *piece) {
                hit.piece = candidate;
                found = true;
            }
        }
        if (!found) {
            throw JsonReadError("unknown drum piece \"" + *piece + "\"");
        }
    }
    return hit;
}

} // namespace qv

std::size_t std::hash<qv::GrooveHit>::operator()(const qv::GrooveHit& hit) const noexcept
{
    const double onset = hit.onset == 0 ? 0.0 : hit.onset; // −0 and +0 hash alike
    std::size_t seed = std::hash<double>{}(onset);
    // Multiplying between fields makes their order count; the unsigned arithmetic wraps harmlessly
    // on overflow.
    seed = seed * 31 + std::hash<std::string_view>{}(qv::name(hit.piece));
    return seed * 31 + (hit.accented ? 1 : 0);
}
