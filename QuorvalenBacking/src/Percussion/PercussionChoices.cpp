/*
 * Settles for each bar whether percussion plays, and with which kit, density, energy and
 * instruments, by laying the section's choices over the song's settings and the style.
 * percussionBarQueries copies its input into one read-only song and returns callbacks that take a
 * bar index. percussionWanted answers for the song as a whole. applyPercussionLevels works on
 * finished notes, where it adds the user's levels and removes silenced instruments.
 */
#include "QuorvalenBacking/Percussion/PercussionChoices.h"

#include "QuorvalenBacking/Core/BackingStyle.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace qv {
namespace {

// Names that match no instrument are dropped, so a list of unknown names gives an empty set.
PercussionInstrumentSet namedInstruments(const std::vector<std::string>& names)
{
    PercussionInstrumentSet named;
    for (const std::string& name : names) {
        if (const auto instrument = percussionInstrumentFromRawValue(name)) {
            named.insert(*instrument);
        }
    }
    return named;
}

std::optional<SectionPart> percussionPart(const PlayedBar& bar)
{
    return bar.drums.part(SectionInstrument::percussion);
}

// An unknown kit name counts as no choice, which lets the song's setting apply.
std::optional<PercussionKit> sectionKit(const PlayedBar& bar)
{
    const auto play = bar.play(SectionInstrument::percussion);
    return play ? percussionKitFromRawValue(*play) : std::nullopt;
}

/// What the queries read, shared by all of them.
struct PercussionSong {
    std::vector<PlayedBar> bars;
    BackingStyle style;
    BackingSound settings;

    // An index outside the song gives null, and the queries then answer from the settings and the
    // style. The pointer stays valid because the song is not changed once it is shared.
    const PlayedBar* bar(std::int64_t i) const
    {
        return i >= 0 && i < static_cast<std::int64_t>(bars.size()) ? &bars[static_cast<std::size_t>(i)]
                                                                    : nullptr;
    }
    // The result may be empty when neither the section nor the settings name a known kit; the
    // style's kit is left to the caller.
    std::optional<PercussionKit> kit(std::int64_t i) const
    {
        const PlayedBar* played = bar(i);
        const auto own = played ? sectionKit(*played) : std::nullopt;
        return own ? own : settings.selectedPercussionKit();
    }
    bool isRich(std::int64_t i) const
    {
        const PlayedBar* played = bar(i);
        if (played && played->drums.percussionDensity == "rich") {
            return true;
        }
        if (played && played->drums.percussionDensity == "sober") {
            return false;
        }
        // Reached without a density in the bar and also for a text that is neither of the two
        // above.
        return settings.richPercussion();
    }
};

} // namespace

std::optional<PercussionKit> BackingSound::selectedPercussionKit() const
{
    return percussionKit ? percussionKitFromRawValue(*percussionKit) : std::nullopt;
}

// An explicit on or off wins. If unset, percussion is on for styles whose id names a kit.
bool BackingSound::percussionIsOn(const BackingStyle& style) const
{
    return percussion.value_or(hasPercussionKit(style));
}

// Starts from the kit's set and applies the user's switches to it. The sober funk kit has shaker
// and congas; with guiro switched on and congas off, shaker and guiro remain. A barred style
// returns before the switches are read, so they cannot bring percussion back.
PercussionInstrumentSet BackingSound::percussionInstruments(const BackingStyle& style,
                                                            std::optional<PercussionKit> kit,
                                                            std::optional<bool> rich) const
{
    if (!allowsPercussion(style)) {
        return {};
    }
    PercussionInstrumentSet played = percussionKitInstruments(kit ? kit : percussionKitForStyle(style.id),
                                                              rich.value_or(richPercussion()));
    for (const auto& [name, on] : percussionOn.value_or(std::map<std::string, bool>{})) {
        if (const auto instrument = percussionInstrumentFromRawValue(name)) {
            on ? played.insert(*instrument) : played.erase(*instrument);
        }
    }
    return played;
}

// Leaves out what the kit brings by itself, so the composer can tell a user's choice from a
// default.
PercussionInstrumentSet BackingSound::switchedOnPercussion() const
{
    PercussionInstrumentSet on;
    for (const auto& [name, isOn] : percussionOn.value_or(std::map<std::string, bool>{})) {
        const auto instrument = percussionInstrumentFromRawValue(name);
        if (instrument && isOn) {
            on.insert(*instrument);
        }
    }
    return on;
}

// Just the presence of a kit name or density is tested, so even a sober density or an unknown kit
// name counts as a request. An empty instrument list does not.
bool sectionAsksPercussion(const PlayedBar& bar)
{
    const auto part = percussionPart(bar);
    return part == SectionPart::soft || part == SectionPart::full
           || (bar.drums.percussion && !bar.drums.percussion->empty())
           || bar.play(SectionInstrument::percussion).has_value() || bar.drums.percussionDensity.has_value();
}

// One asking section is enough when the song's own percussion is off, but a barred style overrules
// both.
bool percussionWanted(const std::vector<PlayedBar>& bars, const BackingStyle& style,
                      const BackingSound& settings)
{
    return allowsPercussion(style)
           && (settings.percussionIsOn(style)
               || std::any_of(bars.begin(), bars.end(), sectionAsksPercussion));
}

PercussionBarQueries percussionBarQueries(std::vector<PlayedBar> bars, const BackingStyle& style,
                                          const BackingSound& settings)
{
    // Each callback holds a share of the song, so the queries may outlive the arguments they were
    // built from.
    const auto song =
        std::make_shared<const PercussionSong>(PercussionSong{std::move(bars), style, settings});
    PercussionBarQueries q;
    q.entersSection = [song](std::int64_t i) {
        const PlayedBar* bar = song->bar(i);
        // The first bar opens a section whatever its own flag says.
        return bar != nullptr && (i == 0 || bar->entersSection);
    };
    q.plays = [song](std::int64_t i) {
        const bool on = song->settings.percussionIsOn(song->style);
        const PlayedBar* bar = song->bar(i);
        if (bar == nullptr) {
            return on;
        }
        // Tacet wins over the song's switch and over other requests in the same bar, such as a kit
        // name.
        const bool tacet = percussionPart(*bar) == SectionPart::tacet;
        return !tacet && (on || sectionAsksPercussion(*bar));
    };
    q.kit = [song](std::int64_t i) { return song->kit(i); };
    q.isRich = [song](std::int64_t i) { return song->isRich(i); };
    q.energy = [song](std::int64_t i) {
        const PlayedBar* bar = song->bar(i);
        if (bar == nullptr) {
            return SectionEnergy::normal;
        }
        // A soft or full percussion part overrides the bar's energy; with other parts, or none,
        // the bar's energy stands.
        const auto part = percussionPart(*bar);
        if (part == SectionPart::soft) {
            return SectionEnergy::soft;
        }
        return part == SectionPart::full ? SectionEnergy::full : bar->energy;
    };
    q.instruments = [song](std::int64_t i) {
        const PlayedBar* bar = song->bar(i);
        // A section's list replaces both the kit's set and the user's switches. If it is empty,
        // the bar has no percussion.
        if (bar != nullptr && bar->drums.percussion) {
            return namedInstruments(*bar->drums.percussion);
        }
        return song->settings.percussionInstruments(song->style, song->kit(i), song->isRich(i));
    };
    q.chosenInstruments = [song](std::int64_t i) {
        const PlayedBar* bar = song->bar(i);
        // Instruments listed by the section count as chosen, so they get a pattern of their own
        // when the kit leaves them silent.
        if (bar != nullptr && bar->drums.percussion) {
            return namedInstruments(*bar->drums.percussion);
        }
        return song->settings.switchedOnPercussion();
    };
    return q;
}

void applyPercussionLevels(std::vector<PercussionNote>& notes, const BackingSound& settings)
{
    if (!settings.percussionLevels || settings.percussionLevels->empty()) {
        return;
    }
    const auto& levels = *settings.percussionLevels;
    const auto levelOf = [&levels](const PercussionNote& note) -> std::optional<double> {
        const auto found = levels.find(std::string(rawValue(note.instrument)));
        // NaN is treated like a missing entry, because it would spoil every note level it was
        // added to.
        if (found == levels.end() || std::isnan(found->second)) {
            return std::nullopt;
        }
        return found->second;
    };
    // Minus infinity is removed here along with other silent levels, while plus infinity passes
    // and is then skipped by the finite test below.
    std::erase_if(notes, [&](const PercussionNote& note) {
        const auto level = levelOf(note);
        return level && *level <= BackingSound::silentPercussionLevel;
    });
    for (PercussionNote& note : notes) {
        if (const auto level = levelOf(note); level && std::isfinite(*level)) {
            // The user's level adds to the one the pattern gave: a conga lifted by 4 and set to −6
            // ends at −2, if −6 is above the silence limit.
            note.level += *level;
        }
    }
}

} // namespace qv
