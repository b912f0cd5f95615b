/*
 * Holds the table of drum versions per style and answers lookups by style, version and take.
 * drumVersions and chosenDrumVersion hand out views into one static table, while waltzVersion and
 * takeVariants build new values. Style, version and take names are matched as exact strings, so a
 * name changed in the table must change in takeVariants and legacyStyleIDs too. variantForLoop
 * works on numbers alone and turns a pass count into a repeatable choice.
 */
#include "QuorvalenBacking/Catalogue/DrumVersion.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

namespace qv {
namespace {

using D = DrumDerivation;

// The braces fill DrumVersion by position, so this order must follow its fields. The final false
// is endsEarly, which variants sets afterwards.
DrumVersion version(std::string id, std::string take, std::int64_t bars, bool ending, bool brushes = false,
                    std::optional<std::string> tone = std::nullopt, std::int64_t firstBar = 0,
                    bool halfTime = false, std::optional<D> derivation = std::nullopt)
{
    return {std::move(id),   std::move(take), bars,     ending,     brushes,
            std::move(tone), firstBar,        halfTime, derivation, false};
}

// Built on the first call and unchanged afterwards, which keeps the spans and pointers into it
// valid. The first version in each list is the default that chosenDrumVersion falls back to, so
// the order within a list matters.
const std::map<std::string_view, std::vector<DrumVersion>>& versionTable()
{
    static const std::map<std::string_view, std::vector<DrumVersion>> table{
        {"jazz",
         {version("swing", "Jazz160", 16, false), version("twoFeel", "two feel140", 16, true),
          version("fast", "swing rapide240", 16, true),
          version("brushes", "balade balais65", 12, true, true)}},
        {"rock",
         {version("rock", "ROCK110 2", 16, false), version("even8", "even 8 100", 8, true, false, "even8")}},
        {"reggae",
         {version("oneDrop", "reggae one drop75", 8, false),
          version("steppers", "reggae steppers80", 8, true)}},
        {"metal",
         {version("metal", "metal 100", 8, true), version("double", "metal double140", 8, false),
          version("halfTime", "metal 100", 8, true, false, std::nullopt, 0, true)}},
        {"soul",
         {version("motown", "soul motown110", 16, true), version("backbeat", "soul motown", 8, true)}},
        {"popBallad",
         {version("ballad", "pop ballade72", 12, true), version("hiHat", "pop ballade72", 8, false),
          version("ride", "pop ballade72", 4, true, false, std::nullopt, 8),
          version("crossStick", "pop ballade72", 12, true, false, std::nullopt, 0, false, D::crossStick)}},
        {"neoSoul",
         {version("neoSoul", "neo soul 80", 8, true),
          version("crossStick", "neo soul 80", 8, true, false, std::nullopt, 0, false, D::crossStick),
          version("halfTime", "neo soul 80", 8, true, false, std::nullopt, 0, true)}},
        {"hipHop",
         {version("hipHop", "hip hop90", 8, true),
          version("halfTime", "hip hop90", 8, true, false, std::nullopt, 0, true),
          version("crossStick", "hip hop90", 8, true, false, std::nullopt, 0, false, D::crossStick)}},
        {"trainBeat",
         {version("train", "train beat200", 16, true),
          version("twoBeat", "train beat200", 16, true, false, std::nullopt, 0, false, D::accentsOnly),
          version("crossStick", "train beat200", 16, true, false, std::nullopt, 0, false, D::crossStick)}},
        {"chaCha",
         {version("chaCha", "chacha120", 12, false),
          version("crossStick", "chacha120", 12, false, false, std::nullopt, 0, false, D::crossStick)}},
        {"punk",
         {version("punk", "punk 180", 12, false),
          version("skate", "punk 180", 8, false, false, std::nullopt, 4),
          version("backbeat", "punk 180", 4, false)}},
    };
    return table;
}

// The loop name serves as both the id and the last part of the take's path. Names in endingEarly
// must match a loop name exactly to have an effect.
std::vector<DrumVersion> variants(std::initializer_list<std::pair<std::string_view, std::int64_t>> loops,
                                  std::initializer_list<std::string_view> endingEarly = {})
{
    std::vector<DrumVersion> list;
    for (const auto& loop : loops) {
        DrumVersion variant =
            version(std::string(loop.first), "variantes/" + std::string(loop.first), loop.second, false);
        variant.endsEarly =
            std::find(endingEarly.begin(), endingEarly.end(), loop.first) != endingEarly.end();
        list.push_back(std::move(variant));
    }
    return list;
}

} // namespace

std::string_view rawValue(DrumDerivation derivation)
{
    // Any value but crossStick gives "accentsOnly", so a new enumerator needs its own case here as
    // well as a place in the list in drumDerivationFromRawValue.
    return derivation == D::crossStick ? "crossStick" : "accentsOnly";
}

std::optional<DrumDerivation> drumDerivationFromRawValue(std::string_view text)
{
    for (const D derivation : {D::crossStick, D::accentsOnly}) {
        if (rawValue(derivation) == text) {
            return derivation;
        }
    }
    return std::nullopt;
}

// A style without an entry, such as "funk", gives an empty span rather than an error.
std::span<const DrumVersion> drumVersions(std::string_view styleID)
{
    const auto& table = versionTable();
    const auto found = table.find(styleID);
    return found == table.end() ? std::span<const DrumVersion>{}
                                : std::span<const DrumVersion>(found->second);
}

// Returns null only when the style has no versions; an unknown or absent versionID selects the
// first one. The pointer refers to the static table, so the caller must not delete it.
const DrumVersion* chosenDrumVersion(std::string_view styleID, std::optional<std::string_view> versionID)
{
    const auto versions = drumVersions(styleID);
    if (versions.empty()) {
        return nullptr;
    }
    if (versionID) {
        for (const DrumVersion& candidate : versions) {
            if (candidate.id == *versionID) {
                return &candidate;
            }
        }
    }
    return &versions.front();
}

// The waltz is kept out of versionTable, so drumVersions does not list it and chosenDrumVersion
// cannot find it by id.
std::optional<DrumVersion> waltzVersion(std::string_view styleID)
{
    if (styleID != "jazz") {
        return std::nullopt;
    }
    return version("waltz", "valse150", 16, true);
}

// For rock, metal and soul the variants belong to one particular take: "soul motown" has some,
// "soul motown110" has none. For funk the take is not examined. Other combinations give an empty
// list.
std::vector<DrumVersion> takeVariants(std::string_view styleID, std::string_view take)
{
    if (styleID == "rock" && take == "ROCK110 2") {
        return variants({{"rock-1", 8},
                         {"rock-2", 8},
                         {"rock-3", 8},
                         {"rock-4", 2},
                         {"rock-5", 8},
                         {"rock-6", 12},
                         {"rock-7", 8},
                         {"rock-8", 8}});
    }
    if (styleID == "funk") {
        return variants({{"funk-02", 8},
                         {"funk-04", 8},
                         {"funk-05", 16},
                         {"funk-06", 8},
                         {"funk-10", 8},
                         {"funk-11", 8},
                         {"funk-12", 8},
                         {"funk-13", 8}});
    }
    if (styleID == "metal" && take == "metal 100") {
        return variants({{"metal-2", 8}, {"metal-3", 8}});
    }
    if (styleID == "soul" && take == "soul motown") {
        return variants({{"soul-2", 4}, {"soul-3", 8}, {"soul-4", 8}}, {"soul-2", "soul-3"});
    }
    return {};
}

// Maps a pass to 0 or to a variant number from 1 to variantCount. Each cycle starts with 0 and
// then uses every variant once, so two consecutive passes differ whenever there is a variant. With
// 8 variants the cycle is 9 long and pass 9 gives 0 again.
std::int64_t variantForLoop(std::int64_t variantCount, std::int64_t pass)
{
    if (variantCount <= 0) {
        return 0;
    }
    std::vector<std::int64_t> order(static_cast<std::size_t>(variantCount));
    std::iota(order.begin(), order.end(), 1);
    // The fixed start value makes the shuffle identical on every call, so the order needs no
    // storage; changing a constant changes the order for existing counts.
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (std::int64_t c = variantCount; c >= 2; --c) {
        state = state * 0x5851F42D4C957F2DULL + 0x14057B7EF767814FULL;
        // The high bits are used because the low bits of a generator modulo a power of two repeat
        // after short periods.
        const auto j = static_cast<std::size_t>((state >> 33) % static_cast<std::uint64_t>(c));
        std::swap(order[static_cast<std::size_t>(c - 1)], order[j]);
    }
    // Inserted after the shuffle so that 0 keeps the first place.
    order.insert(order.begin(), 0);
    const std::int64_t size = variantCount + 1;
    // The second remainder handles negative passes: with size 9, pass -1 becomes 8, the last
    // entry.
    return order[static_cast<std::size_t>(((pass % size) + size) % size)];
}

// Maps a style id to a style and one of its versions. The target has to exist in versionTable, as
// "even8" does under "rock".
std::span<const std::pair<std::string_view, std::pair<std::string_view, std::string_view>>> legacyStyleIDs()
{
    static constexpr std::array<std::pair<std::string_view, std::pair<std::string_view, std::string_view>>, 1>
        ids{{{"even8", {"rock", "even8"}}}};
    return ids;
}

} // namespace qv
