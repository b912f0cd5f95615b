#pragma once

#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Percussion/PercussionComposer.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// The percussion fields of a song's sound settings, as stored.
struct PercussionSettings {
    /// The song's percussion switch; none: on for styles with a kit of their own.
    std::optional<bool> percussion{};
    /// Instruments switched on or off against the kit's own, by raw value.
    std::optional<std::map<std::string, bool>> percussionOn{};
    std::optional<std::string> percussionKit{};
    std::optional<std::string> percussionDensity{};
    /// Level offsets in decibels by instrument raw value; −60 or less silences.
    std::optional<std::map<std::string, double>> percussionLevels{};

    bool operator==(const PercussionSettings&) const = default;

    /// The kit `percussionKit` names; none when absent or not a kit.
    std::optional<PercussionKit> selectedKit() const;
    /// Rich unless the density is exactly "sober".
    bool isRich() const { return percussionDensity != "sober"; }
    /// The switch, or whether the style has a kit of its own.
    bool isOn(const BackingStyle& style) const;
    /// The instruments to play: none for punk and metal; else the kit's (the style's when none
    /// is given) at the density (the settings' when none is given), then the user's switches.
    PercussionInstrumentSet instruments(const BackingStyle& style, std::optional<PercussionKit> kit,
                                        std::optional<bool> rich) const;
    /// The instruments the user switched on.
    PercussionInstrumentSet switchedOn() const;
};

/// The section asks for percussion: a soft or full part, a non-empty instrument list, a
/// "percussion" play or a density.
bool sectionAsksPercussion(const PlayedBar& bar);
/// Whether the arranger writes a percussion part: the style allows it and the song's switch
/// or at least one section asks for it.
bool percussionWanted(const std::vector<PlayedBar>& bars, const BackingStyle& style,
                      const PercussionSettings& settings);
/// The composer's per-bar questions answered from the played bars' sections and the song's
/// settings. The queries keep copies of what they read.
PercussionBarQueries percussionBarQueries(std::vector<PlayedBar> bars, const BackingStyle& style,
                                          const PercussionSettings& settings);
/// Adds each instrument's level offset to its notes and removes the notes of an instrument
/// at −60 dB or less. A level that is not a number leaves its notes as they are.
void applyPercussionLevels(std::vector<PercussionNote>& notes, const PercussionSettings& settings);

} // namespace qv
