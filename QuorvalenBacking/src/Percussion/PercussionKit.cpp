/*
 * Converts instruments, kits and densities to and from their texts and gives the instruments of
 * each kit. A kit has a sober core and additions for the rich density. A style finds its kit
 * through its id, while its kind decides whether percussion is barred, and the two checks are
 * independent of each other.
 */
#include "QuorvalenBacking/Percussion/PercussionKit.h"

#include "QuorvalenBacking/Core/BackingStyle.h"

namespace qv {
namespace {

using I = PercussionInstrument;

// Indexed by the enumerator's value, so the order must follow the enum, and a new instrument needs
// its text at the matching place.
constexpr std::array<std::string_view, 9> instrumentTexts{
    "shaker", "cabasa", "agogo", "cowbell", "claves", "guiro", "bongos", "tambourine", "congas"};
// Also indexed by enumerator. The ballad kit is written popBallad, so the texts do not all equal
// the enumerator names.
constexpr std::array<std::string_view, 8> kitTexts{"funk",  "disco", "soul",   "popBallad",
                                                   "bossa", "samba", "chaCha", "reggae"};

struct KitSets {
    PercussionInstrumentSet sober;
    PercussionInstrumentSet richAdditions;
};

KitSets kitSets(std::optional<PercussionKit> kit)
{
    // No kit still gives a playable set, the same as the ballad kit's.
    if (!kit) {
        return {{I::shaker, I::tambourine}, {I::congas}};
    }
    switch (*kit) {
    case PercussionKit::funk:
    case PercussionKit::disco:
        return {{I::shaker, I::congas}, {I::tambourine}};
    case PercussionKit::soul:
        return {{I::shaker, I::tambourine, I::congas}, {}};
    case PercussionKit::ballad:
        return {{I::shaker, I::tambourine}, {I::congas}};
    case PercussionKit::bossa:
        return {{I::shaker, I::cabasa}, {I::congas, I::claves}};
    case PercussionKit::samba:
        return {{I::shaker, I::agogo}, {I::tambourine, I::congas}};
    case PercussionKit::chaCha:
        return {{I::guiro, I::cowbell, I::claves, I::bongos, I::congas}, {}};
    case PercussionKit::reggae:
        return {{I::shaker}, {I::congas}};
    }
    // Reached just for a value that is none of the enumerators, which gets an empty set.
    return {};
}

bool percussionBarredFor(const BackingStyle& style)
{
    return style.kind == StyleKind::punk || style.kind == StyleKind::metal;
}

} // namespace

std::string_view rawValue(PercussionInstrument instrument)
{
    return instrumentTexts[static_cast<std::size_t>(instrument)];
}

// Searches through rawValue, so both directions share one table. The match is exact, including
// case.
std::optional<PercussionInstrument> percussionInstrumentFromRawValue(std::string_view text)
{
    for (const PercussionInstrument instrument : allPercussionInstruments) {
        if (rawValue(instrument) == text) {
            return instrument;
        }
    }
    return std::nullopt;
}

std::string_view rawValue(PercussionKit kit)
{
    return kitTexts[static_cast<std::size_t>(kit)];
}

std::optional<PercussionKit> percussionKitFromRawValue(std::string_view text)
{
    for (const PercussionKit kit : allPercussionKits) {
        if (rawValue(kit) == text) {
            return kit;
        }
    }
    return std::nullopt;
}

std::string_view rawValue(PercussionDensity density)
{
    return density == PercussionDensity::rich ? "rich" : "sober";
}

std::optional<PercussionDensity> percussionDensityFromRawValue(std::string_view text)
{
    if (text == "rich") {
        return PercussionDensity::rich;
    }
    if (text == "sober") {
        return PercussionDensity::sober;
    }
    return std::nullopt;
}

// The style's id is read as a kit text: "bossa" finds the bossa kit, and an id that names no kit
// gives an empty result.
std::optional<PercussionKit> percussionKitForStyle(std::string_view styleID)
{
    return percussionKitFromRawValue(styleID);
}

// Bossa gives shaker and cabasa when sober; rich adds congas and claves.
PercussionInstrumentSet percussionKitInstruments(std::optional<PercussionKit> kit, bool rich)
{
    const KitSets sets = kitSets(kit);
    return rich ? sets.sober | sets.richAdditions : sets.sober;
}

bool allowsPercussion(const BackingStyle& style)
{
    return !percussionBarredFor(style);
}

// Looks at the id alone; whether the style's kind bars percussion is a separate question for
// allowsPercussion.
bool hasPercussionKit(const BackingStyle& style)
{
    return percussionKitForStyle(style.id).has_value();
}

PercussionInstrumentSet stylePercussionInstruments(const BackingStyle& style, bool rich)
{
    // This check has to come first, because a style without a kit would otherwise fall back to
    // shaker and tambourine instead of an empty set.
    if (percussionBarredFor(style)) {
        return {};
    }
    return percussionKitInstruments(percussionKitForStyle(style.id), rich);
}

} // namespace qv
