#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <span>
#include <vector>

/// Marks muted (dead or damped) notes from the take's loudness envelope: a note that loses
/// level quickly right after its attack and is clearly quieter than the take's typical note is
/// muted; every other note is not. Pure functions. [any thread]
namespace qv::MuteDetector {

/// The envelope holds one RMS value per this many seconds.
inline constexpr double envelopePeriod = 0.005;

struct Configuration {
    double decayCeiling = -2.0; // dB; a muted note decays more than this …
    double levelCeiling = -3.0; // … and lies more than this below the median note level

    static const Configuration& standard();
};

struct Measurement {
    double decay = 0;         // dB from the attack to just after it; negative when it loses level
    double relativeLevel = 0; // dB against the median note
    bool muted = false;
};

struct Result {
    std::vector<TranscribedNote> notes; // in the input order
    std::int64_t muted = 0;
    std::vector<Measurement> measurements; // one per note, in the input order
};

Result detect(const std::vector<TranscribedNote>& notes, std::span<const float> envelope,
              const Configuration& configuration = Configuration::standard());

} // namespace qv::MuteDetector
