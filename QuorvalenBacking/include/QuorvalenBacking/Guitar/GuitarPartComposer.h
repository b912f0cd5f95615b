#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Guitar/GuitarPlay.h"
#include "QuorvalenBacking/Guitar/GuitarSchool.h"
#include "QuorvalenBacking/Guitar/GuitarStrum.h"
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

/// What the guitar part composer is given for one school over the whole song.
struct GuitarPartRequest {
    /// Already the arpeggio variant when the guitar plays arpeggios.
    GuitarSchool school{};
    /// The song's guitar take: changes every random choice.
    std::int64_t take = 0;
    std::vector<ArrangedBar> bars{};
    /// One per bar: `hit`, `entersSection` and the drums' feel are read.
    std::vector<PlayedBar> playedBars{};
    /// One per bar: the bar ends a phrase.
    std::vector<bool> phraseEnds{};
    /// Ticks per beat.
    std::int64_t division = 480;
    double tempo = 120;
    /// Where the off-beat eighth falls, as a fraction of the beat.
    double swing = 0.5;
    std::int64_t endTick = 0;
    /// The chord sounding at a tick, with the style's anticipation.
    std::function<std::optional<ChordTones>(std::int64_t)> chordAt{};
    /// The notes the keys sound at a tick.
    std::function<std::vector<int>(std::int64_t)> keysNotesAt{};
    /// The pitch classes the guitar lines use over each chord text.
    std::optional<std::map<std::string, std::set<int>>> scales{};
    /// Only palm muting changes anything; the arranger passes `open` where the style has none.
    GuitarPlay play = GuitarPlay::open;
    /// The arranger's hash of the song's chord texts.
    std::int64_t songHash = 0;
    /// One per bar: its place in the song form, for 4/4 bars.
    std::vector<std::optional<SectionPlace>> places{};
    /// Where a stroke placed on the grid tick of a bar is played: the arranger follows the
    /// drummer and jitters it, never before its floor tick.
    std::function<std::int64_t(std::int64_t gridTick, std::size_t bar)> guitarTick{};
    /// The arranger's memoised grip of a chord in a shape family, the last resort of several
    /// steps; none when it has none.
    std::function<std::optional<GuitarVoicer::Grip>(const ChordTones&, GuitarVoicer::Style)> cachedGrip{};
};

/// The rhythm guitar of one school: each 4/4 bar that plays draws a cell of the school for its
/// place in the form and turns its steps into strums, with voice leading across bar lines and
/// thumb bass notes under them. In the order made, not sorted. [any thread]
std::vector<GuitarStrum> composeGuitarPart(const GuitarPartRequest& request);

} // namespace qv
