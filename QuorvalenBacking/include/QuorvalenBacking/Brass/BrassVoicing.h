#pragma once

#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Core/ChordTones.h"

#include <optional>
#include <vector>

namespace qv {

/// One voice of a brass voicing.
struct BrassVoice {
    int midi = 0;
    BrassNote::Instrument instrument = BrassNote::Instrument::trumpet;

    bool operator==(const BrassVoice&) const = default;
};

/// The section's voices from the top (lead) down.
using BrassVoicing = std::vector<BrassVoice>;

namespace BrassSection {

/// Two trumpets and two trombones under a lead: chord tones a third to a sixth apart, the
/// root at the bottom in 41…52. [any thread]
BrassVoicing hitVoicing(int lead, const ChordTones& chord);
/// The same stacked in fourths where the chord allows.
BrassVoicing quartalVoicing(int lead, const ChordTones& chord);
/// Close chord tones under a lead that fits the chord or its scale; a stack of minor thirds
/// under one that does not.
BrassVoicing harmonizedVoicing(int lead, const ChordTones& chord);
/// A four-voice hit voicing that moves as little as it can from the previous one.
BrassVoicing ledHitVoicing(const ChordTones& chord, const std::optional<BrassVoicing>& previous);
/// A melodic line doubled an octave down by the second trumpet and by the trombones below.
BrassVoicing lineVoicing(int top, const ChordTones& chord);
/// Guide tones on top near `near`, root and colour tone below.
BrassVoicing padVoicing(const ChordTones& chord, int near);
/// Moves inner voices that lie a minor second (or ninth) under a voice above them down to
/// the next chord tone; a voice pushed below 40 joins the voice above it.
BrassVoicing avoidClashes(BrassVoicing voicing, const ChordTones& chord);
/// The voices moved by octaves into each player's reach, a voice that repeats an earlier one
/// on the same player dropped.
BrassVoicing playable(const BrassVoicing& voicing);

} // namespace BrassSection

} // namespace qv
