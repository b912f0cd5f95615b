#pragma once

#include "QuorvalenBacking/Core/DrumVoice.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

struct BackingStyle;

/// The room reverb kinds of the renderer.
enum class RoomKind { dry, smallRoom, mediumRoom, largeHall, plate, cathedral };

/// The per-style sound of the kit: how each shell's samples are tuned, shortened, coloured
/// and levelled, and how much room the drums get.
struct DrumTone {
    struct Shell {
        /// Semitones.
        double pitch = 0;
        /// Time constant in seconds of the fade after the first 20 ms; none: natural length.
        std::optional<double> decay;
        /// Brightness: positive brighter, negative darker.
        double tone = 0;
        /// Decibels.
        double gain = 0;

        bool operator==(const Shell&) const = default;

        /// One stereo sample tuned, shortened, coloured and levelled; unchanged when the
        /// shell changes nothing. [any thread]
        std::pair<std::vector<float>, std::vector<float>>
        process(std::vector<float> left, std::vector<float> right, double sampleRate) const;
    };

    Shell kick;
    Shell snare;
    Shell toms;
    Shell hiHat;
    Shell ride;
    Shell crash;
    float room = 0;
    RoomKind roomKind = RoomKind::mediumRoom;

    bool operator==(const DrumTone&) const = default;

    /// The cymbal shell serves the hi-hat, the ride and the crash.
    DrumTone(Shell kick, Shell snare, Shell toms, Shell cymbals, float room)
        : kick(kick), snare(snare), toms(toms), hiHat(cymbals), ride(cymbals), crash(cymbals), room(room)
    {
    }
    DrumTone() = default;

    /// Every shell untouched and no room.
    static DrumTone neutral() { return {}; }
    /// The tone of the style `drumToneID` names, or of `styleID` when it names none; the
    /// neutral tone for a style without one of its own.
    static DrumTone forStyle(std::string_view styleID, std::optional<std::string_view> drumToneID);
    /// The tone of the style's `drumToneID`, else of its id.
    static DrumTone forStyle(const BackingStyle& style);

    const Shell& shell(DrumVoice voice) const;
};

/// The one-pole brightness filter at 2 kHz: `amount` times what the low-pass leaves out is
/// added back (or taken away). Same length; single precision. [any thread]
std::vector<float> applyBrightness(std::vector<float> samples, float amount, double sampleRate);
/// Linear interpolation at `ratio` input samples per output sample; empty stays empty.
std::vector<float> resampleLinear(const std::vector<float>& samples, double ratio);

} // namespace qv
