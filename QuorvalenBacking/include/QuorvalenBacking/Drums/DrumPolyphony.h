#pragma once

#include "QuorvalenBacking/Drums/DrumHit.h"

#include <span>
#include <string_view>

namespace qv {

/// How many hits of one drum may ring together: a newer hit beyond that number cuts the
/// oldest ringing one, which fades over the rule's release.
namespace DrumPolyphony {

struct Rule {
    int voices = 1;
    /// Seconds.
    double release = 0;
    bool operator==(const Rule&) const = default;
};

/// "kick", "snare", "tom1" to "tom3", "hihat", "ride", "crashLeft" or "crashRight".
std::string_view drumName(const DrumHit& hit);
/// The rule of a drum name; the kick's for an unknown one.
Rule rule(std::string_view drumName);
/// Sets the chokes of the hits cut off, walking them in list order; a choke is only ever
/// moved earlier. No hit is added, removed or moved. [any thread]
void apply(std::span<DrumHit> hits);

} // namespace DrumPolyphony
} // namespace qv
