#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// The thirteen voices of the backing kit, in the order of `allDrumVoices`.
enum class DrumVoice {
    kick,
    snare,
    crossStick,
    hatClosed,
    hatSemi,
    hatOpen,
    hatPedal,
    ride,
    rideBell,
    crash,
    tomHigh,
    tomMid,
    tomFloor,
};

inline constexpr std::array allDrumVoices{
    DrumVoice::kick,    DrumVoice::snare,    DrumVoice::crossStick, DrumVoice::hatClosed, DrumVoice::hatSemi,
    DrumVoice::hatOpen, DrumVoice::hatPedal, DrumVoice::ride,       DrumVoice::rideBell,  DrumVoice::crash,
    DrumVoice::tomHigh, DrumVoice::tomMid,   DrumVoice::tomFloor,
};

/// The case name, which is how a voice is written as text.
std::string_view rawValue(DrumVoice voice);
/// The voice of exactly one of the case names; none for any other text.
std::optional<DrumVoice> drumVoiceFromRawValue(std::string_view text);
/// 0 closed, 1 half open, 2 open for the four hi-hat voices (the pedal counts as closed);
/// none for the other voices.
std::optional<int> hatOpenness(DrumVoice voice);
inline bool isHiHat(DrumVoice voice)
{
    return hatOpenness(voice).has_value();
}

} // namespace qv
