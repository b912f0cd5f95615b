#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Brass/BrassFormation.h"
#include "QuorvalenBacking/Brass/BrassLevel.h"
#include "QuorvalenBacking/Brass/BrassLineOrnaments.h"
#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Brass/BrassVoicing.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Parts/BrassVocabulary.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace qv {

/// One draw of the arrangement's humanising state, in [−1, 1].
double brassHumanDraw(std::uint32_t& state);

/// What the style-vocabulary brass part needs of the arranged song.
struct BrassVoiceRequest {
    BrassVocabulary vocabulary{};
    std::vector<ArrangedBar> bars{};
    /// One per bar.
    std::vector<PlayedBar> played{};
    std::vector<ChordSegment> segments{};
    /// One per bar as far as the song form is known; later bars get no brass.
    std::vector<SectionPlace> places{};
    std::int64_t division = 480;
    double tempo = 120;
    double ornaments = 0;
    double activity = 0.5;
    /// Where the off-beat eighth falls within its beat; 0.5 is straight.
    double swing = 0.5;
    std::int64_t end = 0;
    BrassLevel level = BrassLevel::punctuation;
    std::optional<BrassScaleChoices> scales{};
    BrassFormation formation = BrassFormation::section;
    /// The style's seed.
    std::int64_t seed = 0;
};

/// A trumpet line stepping over a trombone pad for one bar of the melodic level.
struct BrassMelodicFill {
    const ArrangedBar& bar;
    /// The bar's number in its section.
    std::int64_t number = 0;
    std::int64_t ticksPerPulse = 480;
    std::int64_t barEnd = 0;
    std::span<const ChordSegment> segments;
    std::function<std::int64_t(std::int64_t, std::int64_t, double)> placement;
    double levelFactor = 1;
    /// The segment in force at a tick.
    std::function<std::optional<std::size_t>(std::int64_t)> segmentAt;
    bool loud = false;
    double fallSeconds = 0;
    std::int64_t fallTicks = 0;
    bool noFall = true;
    std::optional<BrassScaleChoices> scales{};
    BrassFormation formation = BrassFormation::section;
};

namespace BrassSection {

/// The level 0.3…1 of a vocabulary note from its velocity, the bar's place in its four-bar
/// group, the section's loudness and whether it falls off the beat. [any thread]
double vocabularyLevel(std::int64_t group, bool loud, double velocity, double beat);
/// The fill's notes: pad first, then the line in onset order; nothing when a chord of the bar
/// offers no scale to step through. Draws two humanising numbers per line note.
std::vector<BrassNote> melodicFill(const BrassMelodicFill& fill, std::uint32_t& random);
/// The chord's scale as absolute pitch classes.
std::set<int> scalePitchClasses(const ChordTones& chord, const std::optional<std::set<int>>& userScale);
/// A riff note on `step` of the riff scale over the chord, doubled by the section.
BrassVoicing lickVoicing(const ChordTones& chord, std::int64_t step, bool bluesy,
                         const std::optional<std::set<int>>& userScale);

/// The style-vocabulary brass part of a song: cells of the style's phrase book picked by the
/// bar's place, level and activity, with entries, runs, lead lines, fills, falls and
/// ornaments, voiced for the formation. Sorted by tick. Advances `random` by two draws per
/// note. [any thread]
std::vector<BrassNote> voice(const BrassVoiceRequest& request, std::uint32_t& random);

} // namespace BrassSection

} // namespace qv
