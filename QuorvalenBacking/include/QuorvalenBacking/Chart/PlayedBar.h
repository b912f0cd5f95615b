#pragma once

#include "QuorvalenBacking/Chart/ChartBar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// One bar as played: the written bar it comes from, its meter and chords (with the chord
/// still sounding from the bar played before added on beat 0), and the section state in force.
struct PlayedBar {
    std::int64_t source = 0;
    Meter meter{};
    std::vector<ChartChord> chords{};
    /// The written bar's own label; absent on bars that open no section.
    std::optional<std::string> section{};
    SectionDrums drums{};
    bool entersSection = false;
    std::optional<BarHit> hit{};
    /// The bar's own crash mark; the section's crash stays in `drums`.
    bool crash = false;
    SectionEnergy energy = SectionEnergy::normal;

    bool operator==(const PlayedBar&) const = default;

    std::optional<std::string> play(SectionInstrument instrument) const { return drums.play(instrument); }
    bool isPlaying(SectionInstrument instrument) const
    {
        return drums.part(instrument) != SectionPart::tacet;
    }
    /// The instrument's own soft or full part, else the section's energy.
    SectionEnergy instrumentEnergy(SectionInstrument instrument) const;
};

} // namespace qv
