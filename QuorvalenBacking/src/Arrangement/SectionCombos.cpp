/*
 * Works out what each bar plays when sections depart from the song-wide choice. baseCombo gives
 * the starting point, sectionCombos copies it for each bar and applies the section's wishes, and
 * the remaining functions read the outcome or the sections' drum requests. The list from
 * sectionCombos runs parallel to the played bars, and comboRunEnds relies on that same indexing to
 * pair choices with bar starts.
 */
#include "Arrangement/SectionCombos.h"

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Drums/StyleDrumVersion.h"

namespace qv {

BackingArrangement::Combo baseCombo(const BackingStyle& style, const BackingArrangement::Options& options,
                                    bool guitarDrive)
{
    BackingArrangement::Combo combo{options.keysPlay, options.guitarPlay, options.sound.brassLevel,
                                    guitarDrive, options.sound.drumPlay};
    const auto versions = drumVersions(style.id);
    // A drum play set in the options wins over the style's first version; a style without versions
    // leaves the field empty.
    if (!combo.drums && !versions.empty()) {
        combo.drums = versions.front().id;
    }
    return combo;
}

namespace {

// Gives a copy of the section's word, so callers may move from it without touching the bar.
std::optional<std::string> playOf(const PlayedBar& bar, std::string_view instrument)
{
    if (!bar.drums.plays) {
        return std::nullopt;
    }
    const auto found = bar.drums.plays->find(std::string(instrument));
    return found == bar.drums.plays->end() ? std::nullopt : std::optional(found->second);
}

bool acceptsDrumVersion(const std::string& id, const BackingStyle& style,
                        const BackingArrangement::Options& options)
{
    const auto versions = drumVersions(style.id);
    const bool known =
        std::any_of(versions.begin(), versions.end(), [&](const DrumVersion& v) { return v.id == id; });
    // The order matters: withDrumVersion is asked only about an id found in the style's list. A
    // version that would swap sticks for brushes, or the reverse, is refused.
    return known && options.sectionTakes.contains(id) && withDrumVersion(style, id).brushes == style.brushes;
}

} // namespace

std::vector<BackingArrangement::Combo> sectionCombos(const std::vector<PlayedBar>& played,
                                                     const BackingArrangement::Combo& base, bool driveLocked,
                                                     const BackingStyle& style,
                                                     const BackingArrangement::Options& options)
{
    std::vector<BackingArrangement::Combo> combos;
    combos.reserve(played.size());
    for (const PlayedBar& bar : played) {
        BackingArrangement::Combo combo = base;
        // A song on the sequenced pattern keeps it throughout, whatever its sections ask of the
        // keys.
        if (base.keys != KeysPlay::sequence) {
            if (const auto keys = playOf(bar, "keys")) {
                // A word that names no keys play falls back to the song's choice.
                combo.keys = keysPlayFromRawValue(*keys).value_or(base.keys);
            }
        }
        if (const auto guitar = playOf(bar, "guitar")) {
            combo.guitar = guitarPlayFromRawValue(*guitar).value_or(base.guitar);
        }
        if (auto brass = playOf(bar, "brass")) {
            combo.brass = std::move(brass);
        }
        if (!driveLocked && bar.drums.drive) {
            combo.drive = *bar.drums.drive;
        }
        // A refused version leaves the song's drums in place.
        if (const auto drums = playOf(bar, "drums"); drums && acceptsDrumVersion(*drums, style, options)) {
            combo.drums = drums;
        }
        combos.push_back(std::move(combo));
    }
    return combos;
}

std::vector<BackingArrangement::Combo> variantCombos(const std::vector<BackingArrangement::Combo>& combos,
                                                     const BackingArrangement::Combo& base)
{
    std::vector<BackingArrangement::Combo> variants;
    for (const auto& combo : combos) {
        // For a base A and bars A, B, B, C, B the result is B, C.
        if (combo != base && std::find(variants.begin(), variants.end(), combo) == variants.end()) {
            variants.push_back(combo);
        }
    }
    return variants;
}

std::set<std::string> sectionTakeIDs(const std::vector<PlayedBar>& played,
                                     const BackingArrangement::Options& options)
{
    std::set<std::string> ids;
    for (const PlayedBar& bar : played) {
        // Looser than acceptsDrumVersion: only the loaded takes are consulted, so an id can appear
        // here that sectionCombos turned down.
        if (const auto drums = playOf(bar, "drums"); drums && options.sectionTakes.contains(*drums)) {
            ids.insert(*drums);
        }
    }
    return ids;
}

bool sameTakeFile(const std::set<std::string>& ids, const BackingStyle& style, const std::string& take)
{
    const auto versions = drumVersions(style.id);
    // An empty set gives true, since no id contradicts the take.
    return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) {
        return std::any_of(versions.begin(), versions.end(),
                           [&](const DrumVersion& v) { return v.id == id && v.take == take; });
    });
}

std::vector<std::int64_t> comboRunEnds(const std::vector<ArrangedBar>& bars,
                                       const std::vector<BackingArrangement::Combo>& combos)
{
    const std::size_t count = std::min(bars.size(), combos.size());
    std::vector<std::int64_t> ends(count, std::numeric_limits<std::int64_t>::max());
    // Walks backwards so each bar can copy the end already found for its successor. For choices A,
    // A, B starting at 0, 1920 and 3840, the first two bars end at 3840 and the last keeps the
    // largest tick. With fewer than two bars the loop does not run.
    for (std::size_t i = count; i-- > 1;) {
        ends[i - 1] = combos[i] != combos[i - 1] ? bars[i].start : ends[i];
    }
    return ends;
}

} // namespace qv
