#pragma once

#include "QuorvalenBacking/Guitar/GuitarTone.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qv {

/// The peaks a guitar render measures over the whole of its buses, which set their drive, their
/// compression and the level the tone restores, by the place each is measured at, with the tone
/// and wah they were measured through.
struct GuitarPeaks {
    GuitarTone tone{};
    float wah = 0;
    std::map<std::string, double, std::less<>> byPlace{};

    bool operator==(const GuitarPeaks&) const = default;
};

/// Where the peaks of a render come from. A render of a stretch of a song (a head) takes the
/// whole song's, measured by a render of the song through the same tone, so that its stretch
/// sounds as the song's render does there; a place the song's render did not measure keeps the
/// stretch's own peak. Every peak taken is noted in `measured` when one is given. A default
/// taker gives back what it is handed. [one thread at a time]
class PeakTaker {
public:
    PeakTaker() = default;
    /// `song` is used only when measured through `tone` and `wah`; `measured`, when given,
    /// takes them.
    PeakTaker(const GuitarPeaks* song, GuitarPeaks* measured, const GuitarTone& tone, float wah);

    /// The peak at `place` within this taker's part.
    double take(std::string_view place, double measured) const;
    float take(std::string_view place, float measured) const;
    /// A taker for a part of this one (a bus, a second render), whose places are named within it.
    PeakTaker within(std::string_view part) const;

private:
    const GuitarPeaks* song_ = nullptr;
    GuitarPeaks* measured_ = nullptr;
    std::string part_;
};

} // namespace qv
