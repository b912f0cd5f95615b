#pragma once

#include "BackingEditor/SectionPlays.h"

#include <QuorvalenBacking/Chart/SectionDrums.h>
#include <QuorvalenBacking/Percussion/PercussionInstrument.h>

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// What the menus of a section's instrument cards fall back to: the song's style (none in
// previews), its song-wide plays and sound, and the meters that decide what is offered.
struct SectionSoundContext {
    const BackingStyle* style = nullptr;
    SongPlays songPlays{};
    std::optional<BackingSound> sound{};
    // The chart's meter (guitar palm mute) and the meter of the section's first bar (half time).
    Meter chartMeter = Meter::fourFour;
    Meter blockMeter = Meter::fourFour;
};

// One choice of a section menu; none is "as the song" and is stored as absence.
using SectionChoice = std::optional<std::string>;

// A menu of an instrument card as data: what it offers, what it shows chosen, how each
// choice looks, and the change a choice makes to the section's settings.
struct SectionMenu {
    QString name;
    std::vector<SectionChoice> options;
    SectionChoice selection;
    std::function<std::string(const SectionChoice&)> icon;
    std::function<QString(const SectionChoice&)> label;
    std::optional<QString> unavailable;
    std::function<void(SectionDrums&, const SectionChoice&)> choose;

    // Outlined while the section has a value of its own.
    bool outlined() const { return selection.has_value(); }
};

// The menus and percussion chips of the advanced instrument cards. [main thread]
namespace sectionmenus {

// Drum play of the style merged with half and double time.
SectionMenu drums(const SectionSoundContext& context, const SectionDrums& drums);
// The play of keys, guitar, brass or strings, or the kit of the percussion.
SectionMenu play(const SectionSoundContext& context, SectionInstrument instrument, const SectionDrums& drums);
// The comping school of keys, guitar or brass.
SectionMenu school(const SectionSoundContext& context, SectionInstrument instrument,
                   const SectionDrums& drums);
SectionMenu drive(const SectionSoundContext& context, const SectionDrums& drums);
SectionMenu formation(const SectionSoundContext& context, const SectionDrums& drums);
SectionMenu density(const SectionSoundContext& context, const SectionDrums& drums);

// The chips' order, which is also the order of every stored percussion list.
inline constexpr std::array<PercussionInstrument, 9> chipOrder{
    PercussionInstrument::shaker, PercussionInstrument::tambourine, PercussionInstrument::cabasa,
    PercussionInstrument::agogo,  PercussionInstrument::cowbell,    PercussionInstrument::claves,
    PercussionInstrument::guiro,  PercussionInstrument::bongos,     PercussionInstrument::congas};

// The instruments the section plays: its own list, else the kit's at the density in force.
PercussionInstrumentSet chosenPercussion(const SectionSoundContext& context, const SectionDrums& drums);
// The list stored after a tap on one chip: the set with that instrument toggled, in chip order.
std::vector<std::string> toggledPercussion(PercussionInstrumentSet chosen, PercussionInstrument tapped);

} // namespace sectionmenus
} // namespace qv
