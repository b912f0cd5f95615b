#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

/// The drum pieces of a score's drum part.
enum class GroovePiece { kick, snare, hiHat, openHiHat, pedalHiHat, tom, crash, ride, other };

inline constexpr std::array allGroovePieces{
    GroovePiece::kick,      GroovePiece::snare,      GroovePiece::hiHat,
    GroovePiece::openHiHat, GroovePiece::pedalHiHat, GroovePiece::tom,
    GroovePiece::crash,     GroovePiece::ride,       GroovePiece::other};

std::string_view name(GroovePiece piece);
/// The General MIDI percussion key that stands for the piece.
int midiNote(GroovePiece piece);
/// The piece for a General MIDI percussion key; keys outside 35…59 give `other`.
GroovePiece groovePieceFromMIDINote(std::int64_t key);

/// One drum hit, seconds from the start of the score.
struct GrooveHit {
    double onset = 0;
    GroovePiece piece = GroovePiece::other;
    bool accented = false;

    friend bool operator==(const GrooveHit&, const GrooveHit&) = default;
};

nlohmann::json toJson(const GrooveHit& hit);
/// A missing piece reads as `other`; an unknown one throws JsonReadError.
GrooveHit grooveHitFromJson(const nlohmann::json& value);

} // namespace qv

template <> struct std::hash<qv::GrooveHit> {
    std::size_t operator()(const qv::GrooveHit& hit) const noexcept;
};
