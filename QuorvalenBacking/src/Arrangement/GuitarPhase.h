#pragma once

#include "Arrangement/ArrangerContext.h"
#include "Arrangement/GuitarVoicings.h"

#include "QuorvalenBacking/Comping/CompingRandom.h"
#include "QuorvalenBacking/Core/ChordEvent.h"
#include "QuorvalenBacking/Guitar/GuitarHit.h"
#include "QuorvalenBacking/Guitar/GuitarStrum.h"

#include <vector>

namespace qv {

/// The guitar's own random stream: the keys stream goes on untouched by however many strokes
/// the guitar plays.
inline constexpr std::int32_t guitarRandomSeed = 3009;

/// The hits are plain strokes: ringing, unchopped, full or top chords.
bool plainStrums(const std::vector<GuitarHit>& hits);

/// The keys notes a guitar school hears at a grid tick: those of every chord sounding ten ticks
/// after it, so that a chord the keys play a little late still counts; chords in list order.
/// `keys` is in tick order.
std::vector<int> keysNotesAt(const std::vector<ChordEvent>& keys, std::int64_t tick);

/// Some bar plays a guitar school, its section's or the song's.
bool namesGuitarSchool(const std::vector<PlayedBar>& played, const std::optional<std::string>& songSchool);

/// The guitar part: broken chords or strummed chords by the options' guitar play, then the bars
/// whose sections name a guitar school written by that school. Draws only from its own stream
/// (`guitarRandomSeed`); the schools hear `keys`; `drive` turns full chords into power chords held to the
/// next stroke. Sorted by tick, stable.
std::vector<GuitarStrum> guitarPart(const ArrangerContext& context, AccentGrid& accents,
                                    ChordHumanizer& humanizer, GuitarVoicings& voicings,
                                    const std::vector<ChordEvent>& keys, bool drive);

} // namespace qv
