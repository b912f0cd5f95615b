#pragma once

#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Core/ChordEvent.h"
#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Core/NoteEvent.h"
#include "QuorvalenBacking/Guitar/GuitarStrum.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace qv {

/// The chord sounding at a tick (the last segment starting at or before tick + 1).
using BrassChordLookup = std::function<std::optional<ChordTones>(std::int64_t)>;

/// Moves every brass note that rubs a semitone or a minor ninth against the keys, the guitar
/// or the bass to the nearest pitch a few semitones away that fits its player, the harmony,
/// the section's voice order and voice leading, taking its octave doublings along; a note
/// with no such pitch, and every tuba note, stays. Notes keep their order. [any thread]
std::vector<BrassNote> resolveBrassClashes(std::vector<BrassNote> notes, std::span<const ChordEvent> keys,
                                           std::span<const GuitarStrum> guitar,
                                           std::span<const NoteEvent> bass, std::int64_t division,
                                           const BrassChordLookup& chords);

/// For each note, the tick at which the same voice of its player plays next: notes of one
/// player starting within `window` ticks form a chord, voices are counted from the top.
std::map<std::size_t, std::int64_t> nextStartsByVoice(std::span<const BrassNote> notes, std::int64_t window);

namespace BrassClash {

/// The pitches of the same player's chords just before and just after note `index`.
struct Neighbours {
    std::vector<int> previous;
    std::vector<int> next;
};
Neighbours neighbourChords(std::size_t index, std::span<const BrassNote> notes);
/// Moving note `index` to `to` keeps every reference note of the neighbouring chords that
/// was within an octave within an octave.
bool keepsVoiceLeading(std::size_t index, int to, std::span<const BrassNote> notes);

} // namespace BrassClash

} // namespace qv
