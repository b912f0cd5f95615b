/*
 * Chooses drum tone settings for a style and hands out the part that applies to a given drum
 * voice. forStyle searches a fixed table by key and copies the matching row into a DrumTone, or
 * returns neutral() when no row matches. shell then maps the voices onto the stored shells,
 * several voices sharing one.
 */
#include "QuorvalenBacking/Core/DrumTone.h"

#include "QuorvalenBacking/Core/BackingStyle.h"

#include <array>

namespace qv {
namespace {

using Shell = DrumTone::Shell;

// Kick, snare and toms have full shells, while the cymbals have a single number that forStyle
// turns into a shell.
struct ToneRow {
    std::string_view key;
    Shell kick;
    Shell snare;
    Shell toms;
    double cymbalTone;
    float room;
};

// Marks a shell's second field as unset, which is distinct from 0.
constexpr std::nullopt_t none = std::nullopt;

const std::array<ToneRow, 17>& toneTable()
{
    // Built on the first call and kept until the program ends. The size must match the rows: too
    // many fail to compile, while too few leave rows with an empty key.
    static const std::array<ToneRow, 17> table{{
        {"rock", {0, none, 0, 0}, {0, none, 0, 0}, {0, none, 0, 0}, 0, 8},
        {"blues", {0, none, 0, 0}, {-0.7, none, -0.35, 0}, {0, none, 0, 0}, -0.2, 12},
        {"funk", {0, 0.12, 0.2, 0}, {1.5, 0.09, 0.45, 0}, {0, none, 0, 0}, 0, 4},
        {"disco", {0, 0.14, 0, 1.0}, {0.8, 0.11, 0.3, 0}, {0, none, 0, 0}, 0.3, 6},
        {"bossa", {0, 0.2, 0, -1.0}, {1.0, none, 0.2, 0}, {0, none, 0, 0}, -0.25, 12},
        {"jazz", {4.0, none, 0.1, 0}, {3.0, none, 0.15, 0}, {3.0, none, 0, 0}, -0.3, 14},
        {"soul", {0, 0.16, 0, 0}, {-1.0, 0.08, -0.55, 0}, {0, none, 0, 0}, -0.2, 8},
        {"popBallad", {-1.5, none, 0, 0}, {-2.0, none, -0.15, 0}, {-2.0, none, 0, 0}, 0, 26},
        {"even8", {0, none, 0, 0}, {-0.5, none, 0, 0}, {0, none, 0, 0}, 0, 12},
        {"neoSoul", {-2.5, none, 0, 1.0}, {-1.0, 0.12, -0.45, 0}, {0, none, 0, 0}, -0.35, 8},
        {"hipHop", {-3.0, none, 0, 1.5}, {-1.5, 0.14, -0.3, 0}, {0, none, 0, 0}, -0.4, 5},
        {"punk", {0, none, 0, 0}, {0.7, none, 0.4, 0}, {0, none, 0, 0}, 0.25, 18},
        {"metal", {0, 0.16, 0.35, 1.0}, {1.0, none, 0.35, 0}, {-2.0, none, 0, 0}, 0.15, 12},
        {"chaCha", {0, 0.2, 0, -1.0}, {2.0, none, 0.25, 0}, {5.0, 0.35, 0.3, 0}, 0, 12},
        {"trainBeat", {0, none, 0, 0}, {1.0, 0.1, 0.3, 0}, {0, none, 0, 0}, 0, 8},
        {"samba", {-1.0, 0.24, 0, 0}, {2.0, 0.09, 0.4, 0}, {0, none, 0, 0}, 0.1, 10},
        {"reggae", {-1.5, 0.22, 0, 0}, {3.0, 0.1, 0.45, 0}, {0, none, 0, 0}, -0.1, 10},
    }};
    return table;
}

} // namespace

DrumTone DrumTone::forStyle(std::string_view styleID, std::optional<std::string_view> drumToneID)
{
    // A given drum tone ID replaces the style ID entirely: if it matches no row the result is
    // neutral, even when the style ID has a row.
    const std::string_view key = drumToneID.value_or(styleID);
    for (const ToneRow& row : toneTable()) {
        if (row.key == key) {
            // For "jazz" the cymbal shell becomes {0, none, -0.3, 0} and the room 14.
            return DrumTone(row.kick, row.snare, row.toms, Shell{0, none, row.cymbalTone, 0}, row.room);
        }
    }
    return neutral();
}

DrumTone DrumTone::forStyle(const BackingStyle& style)
{
    // The view borrows the string inside style, which outlives this call.
    return forStyle(style.id,
                    style.drumToneID ? std::optional<std::string_view>(*style.drumToneID) : std::nullopt);
}

// The reference points into this DrumTone, so it must not be kept longer than the object.
const DrumTone::Shell& DrumTone::shell(DrumVoice voice) const
{
    switch (voice) {
    case DrumVoice::kick:
        return kick;
    case DrumVoice::snare:
    case DrumVoice::crossStick:
        return snare;
    case DrumVoice::ride:
    case DrumVoice::rideBell:
        return ride;
    case DrumVoice::crash:
        return crash;
    case DrumVoice::tomHigh:
    case DrumVoice::tomMid:
    case DrumVoice::tomFloor:
        return toms;
    // The hi-hat voices land here, as would any voice added without a case of its own.
    default:
        return hiHat;
    }
}

} // namespace qv
