#pragma once

#include "QuorvalenBacking/Chart/SectionEnums.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Parts/SplitMix64.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"
#include "QuorvalenBacking/Percussion/PercussionNote.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv::percussion {

/// One entry of a fixed figure: where in the bar, which stroke, how loud.
struct Stroke {
    double position = 0;
    std::int64_t stroke = 60;
    int velocity = 64;
};

/// One bar being written: where it lies, how it plays, and the part's note list and random
/// stream that every note of the bar goes through.
struct PercussionBar {
    std::vector<PercussionNote>& notes;
    SplitMix64& random;
    const BackingStyle& style;
    PercussionInstrumentSet instruments{};
    std::int64_t barStart = 0;
    std::int64_t barEnd = 0;
    std::int64_t ticksPerPulse = 0;
    std::int64_t pulses = 0;
    double ticksPerMs = 0;
    double swing = 0.5;
    SectionEnergy energy = SectionEnergy::normal;
    std::optional<PercussionKit> kit{};
    bool rich = false;
    PercussionInstrumentSet kitSet{};
    std::int64_t barInSection = 0;
    /// The index of the bar's first note in the part.
    std::size_t firstNote = 0;

    bool fourFour() const { return pulses == 4; }
    bool swung() const { return swing > 0.58; }
    /// −14 soft, 0 normal, +8 full.
    int velocityOffset() const;
    /// +8 at full energy, else 0.
    int fullBoost() const { return energy == SectionEnergy::full ? 8 : 0; }
    /// Whether the family, or the id without one, is "funk".
    bool funkStyle() const { return style.key() == StyleKind::funk; }

    /// Places one note: skipped without a draw when the instrument is not allowed; swung on
    /// the eighth and sixteenth fractions; ±4 ms of triangular timing and ±6 of velocity;
    /// dropped when humanising pushes it out of the bar.
    void add(PercussionInstrument instrument, std::int64_t stroke, int velocity, double position, int offset,
             double msOffset = 0, double level = 0);
    void addAll(PercussionInstrument instrument, std::span<const Stroke> strokes, int offset,
                int adjustment = 0, double level = 0);
};

// The shared writers of the kit and instrument patterns.
void writeShakerPattern(PercussionBar& bar, bool sixteenths, int velocity, double accent, int offset);
void writeTambourineBackbeat(PercussionBar& bar, int velocity, SectionEnergy energy, int offset);
void writeCongaGroove(PercussionBar& bar, bool funk, bool enabled, int offset);
void writeTumbao(PercussionBar& bar, int offset);
/// A two-bar clave that opens with its three-note side (0, 1.5, 3) at each section start
/// and answers with 1 and 2.
void writeTwoBarClave(PercussionBar& bar, int velocity, int offset);

/// The sober layer of the bar's kit.
void writeKitPattern(PercussionBar& bar);
/// The pattern of one instrument played beyond the kit.
void writeInstrumentPattern(PercussionBar& bar, PercussionInstrument instrument);
/// The rich layer of the bar's kit with its fourth-bar fills.
void addRichPercussion(PercussionBar& bar);

} // namespace qv::percussion
