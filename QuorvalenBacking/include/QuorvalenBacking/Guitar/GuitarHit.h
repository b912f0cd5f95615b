#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Chart/Meter.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Guitar/GuitarInstrument.h"
#include "QuorvalenBacking/Guitar/GuitarPlay.h"
#include "QuorvalenBacking/Guitar/GuitarVoicerStyle.h"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace qv {

/// One stroke of a one-bar guitar rhythm pattern.
struct GuitarHit {
    enum class Direction { down, up };

    /// Pulses from the bar start.
    double beat = 0;
    /// Sounding length in pulses.
    double length = 0;
    /// 0…1.
    double velocity = 0;
    Direction direction = Direction::down;
    GuitarInstrument::Kind kind = GuitarInstrument::Kind::tenue;
    GuitarVoicer::Style style = GuitarVoicer::Style::full;
    /// Cut short when rendered.
    bool dry = false;
    /// The chord takes its major sixth (boogie figure).
    bool sixth = false;
    /// The chord takes its minor seventh (boogie figure).
    bool seventh = false;
    bool suspended = false;
    /// Chopped: the longest sounding time in seconds.
    std::optional<double> chop{};

    bool operator==(const GuitarHit&) const = default;

    using Bar = std::vector<GuitarHit>;

    /// The style's one-bar patterns for the meter and play; never empty. [any thread]
    static std::vector<Bar> styleBars(const BackingStyle& style, const Meter& meter, GuitarPlay play);
    /// The sparser patterns verses play; none when the style has none. [any thread]
    static std::optional<std::vector<Bar>> openBars(const BackingStyle& style);
    /// The bar's hits adapted to its section: softer or opened up in verses, broken into an
    /// arpeggio over `onsets` in bridges, as they are in choruses. [any thread]
    static Bar forSection(const Bar& hits, const BackingStyle& style, GuitarPlay songPlay, SectionRole role,
                          std::int64_t barInSection, bool leadsOn, double barBeats,
                          const std::vector<double>& onsets);
    /// One broken-chord hit between each pair of consecutive positions.
    static Bar arpeggioHits(const std::vector<double>& positions);
    /// Sixteen scratches with chords on the accented sixteenths.
    static Bar scratchBar(const std::set<int>& accents, bool funk);
    /// The scratch bar of played bar `bar` in a funk or disco song, its accents kept for the
    /// phrase (see `styleScratchAccents`); none for any other style.
    static std::optional<Bar> styleScratchBar(std::optional<StyleKind> style, std::int64_t bar,
                                              const std::optional<SongAnalysis::Bar>& analysis);
    /// One hit per sixteenth index.
    static Bar sixteenthHits(const std::vector<int>& positions);
    /// The strokes of one pulse group of a grouped meter.
    static Bar groupFigure(double start, double length);
};

} // namespace qv
