#pragma once

#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/CompHit.h"
#include "QuorvalenBacking/Core/NoteEvent.h"
#include "QuorvalenBacking/Guitar/GuitarHit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

/// How the keys, guitar and pattern bass follow the song's phrases: four-bar keys phrases in
/// 4/4 varied in the second half of an eight-bar block, a figure of its own in the bar that
/// closes a phrase, and chromatic bass approaches into new sections. [any thread]

/// One per played bar: the bar closes its phrase (from the analysis, or every fourth bar
/// without one), or the next bar opens a section.
std::vector<bool> phraseEnds(const std::vector<PlayedBar>& played,
                             const std::vector<SongAnalysis::Bar>& analysis);

/// `count` phrase-aligned bar counters: every phrase starts on a multiple of four, so the
/// counter modulo eight is the bar's place in an eight-bar block. Without analysis, 0, 1, 2 …
std::vector<std::int64_t> phraseCounters(std::int64_t count, const std::vector<SongAnalysis::Bar>& analysis);

/// A style's four-bar keys phrase and the bar that ends a phrase.
struct KeysPhrase {
    std::array<std::vector<CompHit>, 4> bars{};
    std::vector<CompHit> ending{};

    bool operator==(const KeysPhrase&) const = default;
};
/// The keys phrase of the style's family (or id); none for styles without one.
std::optional<KeysPhrase> keysPhrase(const BackingStyle& style);

/// The keys hits of one bar: in 4/4 from the style's phrase (its ending bar at a phrase end),
/// otherwise `meterCells` (the style's never-empty comping cells for the meter) taken in turn
/// by the counter.
std::vector<CompHit> keysBarCells(const BackingStyle& style, const Meter& meter, std::int64_t counter,
                                  bool phraseEnd, const std::vector<std::vector<CompHit>>& meterCells);

/// The figure the guitar closes a phrase with; none unless it plays open, none for "punk" and
/// for styles without one.
std::optional<std::vector<GuitarHit>> guitarPhraseEnding(const BackingStyle& style, GuitarPlay play);

/// The guitar hits of one bar: the phrase-ending figure at a 4/4 phrase end, otherwise the
/// style's strum bars taken in turn by the counter.
std::vector<GuitarHit> guitarBarHits(const BackingStyle& style, const Meter& meter, GuitarPlay play,
                                     std::int64_t counter, bool phraseEnd);

/// One keys hit per sixteenth position, a little louder on the beat.
std::vector<CompHit> sixteenthHits(const std::vector<int>& positions, double velocity);

/// The pattern bass line with chromatic approach notes on the last pulse before a new section
/// or an eight-bar boundary, into the next chord's bass; `offbeat` is where the off-beat eighth
/// falls in the beat. Sorted by tick, stable.
std::vector<NoteEvent> addBassApproaches(std::vector<NoteEvent> notes, const std::vector<ArrangedBar>& bars,
                                         const std::vector<PlayedBar>& played, std::int64_t division,
                                         const std::vector<std::int64_t>& counters, const BackingStyle& style,
                                         double offbeat);

} // namespace qv
