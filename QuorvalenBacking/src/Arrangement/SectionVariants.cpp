/*
 * Gives sections with their own play choices their own events by arranging the whole song again
 * for each differing combo and taking over the events of the bars that ask for it.
 * applySectionVariants first reduces the arrangement to the base combo's events, then appends
 * those of each variant, and at the end notes the drive switches, trims and sorts. referenceDrums
 * uses the same re-arranging step to get the drums of the style's first version. An arrangement
 * that fails with ArrangementError becomes an empty result, which the callers pass over.
 */
#include "Arrangement/SectionVariants.h"

#include "Arrangement/EventSelection.h"
#include "Arrangement/SectionCombos.h"

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Core/EventOrder.h"
#include "QuorvalenBacking/Drums/StyleDrumVersion.h"
#include "QuorvalenBacking/Guitar/GuitarTone.h"

#include <algorithm>
#include <limits>

namespace qv {
namespace {

/// The song again with another style, take and options; none when it cannot be arranged.
std::optional<BackingArrangement> arrangedVariant(const VariantRequest& request, double tempo,
                                                  const BackingStyle& style, const DrumPerformance& take,
                                                  BackingArrangement::Options options)
{
    // Set on the local copy, so the request's own options stay as they are.
    options.playVariant = true;
    try {
        // Only ArrangementError means that there is no variant; other exceptions pass through to
        // the caller.
        return BackingArrangement::arrange(request.chart, style, take, request.waltzTake, options, tempo,
                                           request.fills);
    } catch (const ArrangementError&) {
        return std::nullopt;
    }
}

/// The runs of bars whose guitar drive differs from the song's, from their first strum.
std::vector<BackingArrangement::TickRange> driveSwitches(const BackingArrangement& arrangement,
                                                         const std::vector<BackingArrangement::Combo>& combos,
                                                         const BackingArrangement::Combo& base)
{
    std::vector<BackingArrangement::TickRange> ranges;
    const auto& bars = arrangement.bars;
    // Finds the earliest strum whose owning bar meets the condition. Without one it returns the
    // largest tick, which loses in the std::min calls below and leaves the bar line in force.
    const auto firstStrum = [&](auto&& owned) {
        std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
        for (const GuitarStrum& strum : arrangement.guitar) {
            const auto bar = owningBar(strum.tick, bars, arrangement.division);
            if (bar && owned(*bar)) {
                earliest = std::min(earliest, strum.tick);
            }
        }
        return earliest;
    };
    // Each round either steps over one bar with the base drive or jumps past a whole run that
    // differs from it. Combos are matched to bars by index.
    for (std::size_t i = 0; i < combos.size();) {
        if (combos[i].drive == base.drive) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < combos.size() && combos[j].drive != base.drive) {
            ++j;
        }
        // A strum may belong to a bar and yet sound before its line. If bar i starts at 3840 and
        // its first strum is at 3800, the range opens at 3800, so that strum already has the new
        // drive.
        const std::int64_t from =
            std::min(bars[i].start, firstStrum([i](std::size_t bar) { return bar == i; }));
        // The end moves forward in the same way for the first strum of a later bar. A run reaching
        // the last bar has no end of its own and stays open up to the largest tick.
        const std::int64_t after = j < bars.size() ? bars[j].start : std::numeric_limits<std::int64_t>::max();
        const std::size_t last = j - 1;
        ranges.emplace_back(from,
                            std::min(after, firstStrum([last](std::size_t bar) { return bar > last; })));
        i = j;
    }
    return ranges;
}

template <typename Event> void appendEvents(std::vector<Event>& to, const std::vector<Event>& events)
{
    to.insert(to.end(), events.begin(), events.end());
}

} // namespace

std::optional<std::vector<DrumHit>> referenceDrums(const BackingArrangement& arrangement,
                                                   const VariantRequest& request)
{
    const auto versions = drumVersions(arrangement.style.id);
    if (versions.empty()) {
        return std::nullopt;
    }
    // The song's own version is the one its sound names, when the style has it.
    const std::string& first = versions.front().id;
    const auto& named = request.options.sound.drumPlay;
    const bool namesVersion = named
                              && std::any_of(versions.begin(), versions.end(),
                                             [&](const DrumVersion& v) { return v.id == *named; });
    const std::string& songVersion = namesVersion ? *named : first;
    auto inUse = sectionTakeIDs(request.played, request.options);
    inUse.insert(songVersion);
    // There is nothing to compare when the first version is the only one in use, and the other
    // versions must share the first one's take file.
    if (inUse == std::set<std::string>{first}
        || !sameTakeFile(inUse, arrangement.style, versions.front().take)) {
        return std::nullopt;
    }
    const auto firstTake = request.options.sectionTakes.find(first);
    // The request's take belongs to the song's version. If that is not the first version, the
    // first one's take has to come from the section takes, and this check is what allows firstTake
    // to be dereferenced below.
    if (songVersion != first && firstTake == request.options.sectionTakes.end()) {
        return std::nullopt;
    }
    BackingArrangement::Options options = request.options;
    // Without section takes, the reference is arranged from the first version's take alone.
    options.sectionTakes.clear();
    auto reference = arrangedVariant(request, arrangement.tempo, withDrumVersion(arrangement.style, first),
                                     songVersion == first ? request.take : firstTake->second, options);
    return reference ? std::optional(std::move(reference->drums)) : std::nullopt;
}

void applySectionVariants(BackingArrangement& arrangement, const VariantRequest& request)
{
    const auto base = baseCombo(arrangement.style, request.options, arrangement.guitarDrive);
    const bool driveLocked =
        GuitarTone::forSong(arrangement.style.id, request.options.sound.guitarTone).heavyDrive;
    const auto combos = sectionCombos(request.played, base, driveLocked, arrangement.style, request.options);
    const auto variants = variantCombos(combos, base);
    // With no section differing from the base, the arrangement stays exactly as it was, without
    // selection or sorting.
    if (variants.empty()) {
        return;
    }
    const auto& bars = arrangement.bars;
    const std::int64_t division = arrangement.division;
    // The base events are narrowed down before anything is appended; otherwise bars that belong to
    // a variant would sound both versions at once.
    arrangement.comping = eventsWithCombo(arrangement.comping, bars, division, combos, base, base);
    arrangement.guitar = eventsWithCombo(arrangement.guitar, bars, division, combos, base, base);
    arrangement.brass = eventsWithCombo(arrangement.brass, bars, division, combos, base, base);
    arrangement.drums = eventsWithCombo(arrangement.drums, bars, division, combos, base, base);
    for (const auto& combo : variants) {
        // Starts from the request's options in each round, so one variant's choices do not carry
        // over into the next.
        BackingArrangement::Options options = request.options;
        options.keysPlay = combo.keys;
        options.guitarPlay = combo.guitar;
        options.guitarDrive = combo.drive;
        options.sound.brassLevel = combo.brass;
        // Another drum version can be played only when its take is among the section takes, which
        // also keeps the at call below from throwing. Failing that, the song's own style and take
        // are used and the combo's other choices still apply.
        const bool otherDrums =
            combo.drums && combo.drums != base.drums && request.options.sectionTakes.contains(*combo.drums);
        const auto arranged =
            otherDrums
                ? arrangedVariant(request, arrangement.tempo,
                                  withDrumVersion(arrangement.style, *combo.drums),
                                  request.options.sectionTakes.at(*combo.drums), options)
                : arrangedVariant(request, arrangement.tempo, arrangement.style, request.take, options);
        if (!arranged) {
            continue;
        }
        // The variant's events are selected with the original bars and division, so both
        // arrangements must share one tick layout.
        appendEvents(arrangement.comping,
                     eventsWithCombo(arranged->comping, bars, division, combos, base, combo));
        appendEvents(arrangement.guitar,
                     eventsWithCombo(arranged->guitar, bars, division, combos, base, combo));
        appendEvents(arrangement.brass,
                     eventsWithCombo(arranged->brass, bars, division, combos, base, combo));
        appendEvents(arrangement.drums,
                     eventsWithCombo(arranged->drums, bars, division, combos, base, combo));
    }
    // Has to follow the loop, since the ranges start at strums that the variants brought in.
    arrangement.driveSwitches = driveSwitches(arrangement, combos, base);
    // Trims the comping, guitar and brass at the ends of their runs; drum hits are left out of
    // this.
    trimToComboRun(arrangement.comping, bars, division, combos);
    trimToComboRun(arrangement.guitar, bars, division, combos);
    trimToComboRun(arrangement.brass, bars, division, combos);
    // The variants' events were appended behind the base events, so tick order has to be restored.
    sortByTick(arrangement.drums);
    sortByTick(arrangement.comping);
    sortByTick(arrangement.guitar);
    sortByTick(arrangement.brass);
}

} // namespace qv
