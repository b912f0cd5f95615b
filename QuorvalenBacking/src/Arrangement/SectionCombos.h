#pragma once

#include "Arrangement/EventSelection.h"

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace qv {

/// The song-wide play choice: the options' keys and guitar play and drive, the sound's brass
/// level word, and the style's first drum version.
BackingArrangement::Combo baseCombo(const BackingStyle& style, const BackingArrangement::Options& options,
                                    bool guitarDrive);

/// Each bar's play choice: the song's, changed where its section asks for another keys or
/// guitar play, brass word, guitar drive (unless the tone locks it) or a loaded drum version
/// played with the same sticks or brushes.
std::vector<BackingArrangement::Combo> sectionCombos(const std::vector<PlayedBar>& played,
                                                     const BackingArrangement::Combo& base, bool driveLocked,
                                                     const BackingStyle& style,
                                                     const BackingArrangement::Options& options);

/// The distinct choices other than the song's, in first-seen order.
std::vector<BackingArrangement::Combo> variantCombos(const std::vector<BackingArrangement::Combo>& combos,
                                                     const BackingArrangement::Combo& base);

/// The drum versions sections ask for whose takes are loaded, in bar order, without repeats.
std::set<std::string> sectionTakeIDs(const std::vector<PlayedBar>& played,
                                     const BackingArrangement::Options& options);

/// Whether every version of the set is one of the style's and plays the given take file.
bool sameTakeFile(const std::set<std::string>& ids, const BackingStyle& style, const std::string& take);

/// Per bar, where the run of bars sharing its choice ends; the largest tick for the last run.
std::vector<std::int64_t> comboRunEnds(const std::vector<ArrangedBar>& bars,
                                       const std::vector<BackingArrangement::Combo>& combos);

/// Each event cut where its bar's choice ends, at least one tick long. A cut keys chord or
/// guitar strum is handed on with its velocities held to 1…127, as the stems expect.
template <typename Event>
void trimToComboRun(std::vector<Event>& events, const std::vector<ArrangedBar>& bars, std::int64_t division,
                    const std::vector<BackingArrangement::Combo>& combos)
{
    const auto held = [](std::uint8_t velocity) { return std::clamp<std::uint8_t>(velocity, 1, 127); };
    const auto ends = comboRunEnds(bars, combos);
    for (Event& event : events) {
        const auto owner = owningBar(event.tick, bars, division);
        if (!owner || *owner >= ends.size()) {
            continue;
        }
        const std::int64_t end = ends[*owner];
        if (end == std::numeric_limits<std::int64_t>::max() || event.tick + event.duration <= end) {
            continue;
        }
        event.duration = std::max<std::int64_t>(1, end - event.tick);
        if constexpr (!std::is_same_v<Event, BrassNote>) {
            event.velocity = held(event.velocity);
        }
        if constexpr (std::is_same_v<Event, ChordEvent>) {
            for (std::uint8_t& velocity : event.velocities) {
                velocity = held(velocity);
            }
        }
    }
}

} // namespace qv
