#pragma once

#include <QuorvalenBacking/Chart/SectionDrums.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

// How one instrument plays in a section: its part and its level, stored in the section's
// settings. Levels are whole dB from −12 to +12 around the instrument's normal level, or
// −100 for an instrument cut from the section. [any thread]
namespace sectionsound {

// The instruments of a section in the order their cards show.
inline constexpr std::array<SectionInstrument, 6> cardOrder{
    SectionInstrument::drums,  SectionInstrument::percussion, SectionInstrument::keys,
    SectionInstrument::guitar, SectionInstrument::brass,      SectionInstrument::strings};

// The level a knob cut to silence stores, and the level at or below which it reads as cut.
inline constexpr double cutLevel = SectionDrums::cutLevel;
inline constexpr double silentLevel = SectionDrums::silentLevel;

// A stored level as a knob position in 0…1: none is the middle, cut levels are 0.
double positionOfLevel(std::optional<double> level);
// A knob position as the level it stores: at or below 0 cut, else whole dB, halves away
// from zero.
double levelOfPosition(double position);
// Stores a level; 0 removes it. False when it equals the stored one (absent counts as 0).
bool setLevel(SectionDrums& drums, double level, SectionInstrument instrument);

// The section carries settings for the instrument that only the detailed view shows.
bool isTuned(const SectionDrums& drums, SectionInstrument instrument);

} // namespace sectionsound

} // namespace qv
