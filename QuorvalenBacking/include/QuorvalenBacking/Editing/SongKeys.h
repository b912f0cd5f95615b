#pragma once

#include <QuorvalenBacking/Chart/ChordChart.h>
#include <QuorvalenBacking/Library/BackingSong.h>

#include <cstdint>

namespace qv {

// The key a move by `semitones` reaches, spelled with the fewest accidentals (sharps first
// at equal count, but G♭ major and E♭ minor before their six-sharp twins). [any thread]
KeySignature transposedSimplest(const KeySignature& key, std::int64_t semitones);

// A song's transposition read into 0…11; absent counts as 0.
std::int64_t normalizedTransposition(std::optional<std::int64_t> transposition);

// The key and chart a song shows: its written ones moved by its transposition, the chart
// spelled run by run as the session shows it.
KeySignature shownKey(const BackingSong& song);
ChordChart shownChart(const BackingSong& song);

// A new song: four blank bars of 4/4 in C major, the blues style at its own tempo, piano,
// the style's bass, no transposition (present as 0), the default sound.
BackingSong makeBlankSong(Timestamp now);

} // namespace qv
