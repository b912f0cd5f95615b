/*
 * Builds the list of built-in styles and answers what a style plays in a given meter. buildStyles
 * joins the catalogue entries, the recipes and the StyleKind values by index alone, so all three
 * must keep the same order. The list is built on the first call of builtIn(), and named() and
 * blues() read from it. compPatterns and bassPattern let the meter decide first and fall back on
 * the style's own patterns, while takePerformance cuts the style's bars out of a drum MIDI file.
 */
#include "QuorvalenBacking/Catalogue/StyleCatalogue.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace qv {
namespace {

using Pattern = std::vector<CompHit>;
using Patterns = std::vector<Pattern>;

/// Everything of a built-in style besides its id and native tempo, which the catalogue keeps.
struct StyleRecipe {
    const char* take;
    BassPattern bass;
    bool anticipates;
    std::int64_t takeBars;
    bool takeEnding;
    std::optional<StyleKind> family;
    double drumsUnder;
    double guitarUnder;
    double keysUnder;
    float guitarWah;
    float keysWah;
    float keysPhaser;
    std::int64_t keysOctave;
    bool guitarLowMid;
    double guitarBody;
    float organDrive;
    bool leslieFast;
    float bassDrive;
};

const Patterns& rockComping()
{
    // A hit is its position in the bar, its length and its velocity, the first two in beats. These
    // two chords each stop 0.1 beat before the next half bar.
    static const Patterns patterns{{{0, 1.9, 0.7}, {2, 1.9, 0.65}}};
    return patterns;
}

const Patterns& jazzComping()
{
    static const Patterns patterns{{{0, 0.4, 0.6}, {1.5, 0.4, 0.55}}, {{1, 0.4, 0.55}, {2.5, 0.6, 0.6}}};
    return patterns;
}

const Patterns& bossaComping()
{
    // Played one after the other, the two bars keep a hit every 1.5 beats: 0, 1.5 and 3, then 4.5,
    // 6 and 7.5. The last is only 0.4 long so that it ends inside its bar.
    static const Patterns patterns{{{0, 0.9, 0.6}, {1.5, 0.9, 0.55}, {3, 0.9, 0.6}},
                                   {{0.5, 0.9, 0.55}, {2, 0.9, 0.6}, {3.5, 0.4, 0.55}}};
    return patterns;
}

Patterns compingOf(StyleKind kind)
{
    // Every kind is listed and there is no default, so a compiler can warn when a new StyleKind
    // lacks a case. The kinds that break out share the rock pattern.
    switch (kind) {
    case StyleKind::blues:
        return {{{0, 0.9, 0.7}, {1.5, 0.3, 0.5}, {2, 0.9, 0.65}, {3.5, 0.3, 0.5}}};
    case StyleKind::funk:
        return {{{0, 0.2, 0.8}, {0.75, 0.2, 0.6}, {1.5, 0.2, 0.7}, {2.75, 0.2, 0.6}, {3.5, 0.25, 0.75}}};
    case StyleKind::disco:
        return {{{0.5, 0.3, 0.62}, {1.5, 0.3, 0.62}, {2.5, 0.3, 0.62}, {3.5, 0.3, 0.62}}};
    case StyleKind::soul:
        return {{{1, 0.5, 0.6}, {3, 0.5, 0.6}}};
    case StyleKind::metal:
        return {{{0, 3.6, 0.72}}};
    case StyleKind::reggae:
        return {{{1, 0.2, 0.62}, {3, 0.2, 0.62}}};
    case StyleKind::samba:
        return {{{0, 0.2, 0.62}, {0.75, 0.2, 0.58}, {1.5, 0.2, 0.58}, {2.5, 0.2, 0.58}, {3.25, 0.2, 0.58}}};
    case StyleKind::jazz:
    case StyleKind::neoSoul:
    case StyleKind::hipHop:
        return jazzComping();
    case StyleKind::bossa:
    case StyleKind::chaCha:
        return bossaComping();
    case StyleKind::rock:
    case StyleKind::popBallad:
    case StyleKind::punk:
    case StyleKind::trainBeat:
        break;
    }
    return rockComping();
}

// In the catalogue's list order.
constexpr std::array<StyleRecipe, 16> styleRecipes{{
    {"ROCK110 2", BassPattern::roots8, false, 16, false, std::nullopt, 0, -3, 2, 0, 0, 0, 0, true, 1.12, 0,
     false, 0},
    {"Blues120", BassPattern::boogie, false, 16, false, std::nullopt, 0, -3, 2, 0, 0, 0, 0, false, 1, 0,
     false, 0},
    {"FUNK120", BassPattern::funk, true, 16, false, std::nullopt, 0, 0, 0, 0.35F, 0.5F, 0, 0, false, 1, 0,
     false, 0},
    {"Bossa160", BassPattern::bossa, true, 16, false, std::nullopt, 0, 4, 0, 0, 0, 0, 0, false, 1, 0, false,
     0},
    {"Jazz160", BassPattern::walking, false, 16, false, std::nullopt, 12, 6, 0, 0, 0, 0, 0, false, 1, 0,
     false, 0},
    {"disco118", BassPattern::roots8, true, 16, true, std::nullopt, 0, 0, 0, 0, 0.4F, 0.6F, 0, false, 1, 0,
     false, 0},
    {"soul motown110", BassPattern::funk, false, 16, true, std::nullopt, 0, 0, 0, 0, 0, 0, 0, false, 1, 0,
     false, 0},
    {"pop ballade72", BassPattern::roots8, false, 12, true, StyleKind::rock, 0, 0, 0, 0, 0, 0, 0, false, 1, 0,
     false, 0},
    {"neo soul 80", BassPattern::funk, false, 8, true, StyleKind::jazz, 0, 0, 0, 0, 0, 0, 0, false, 1, 0,
     false, 0},
    {"hip hop90", BassPattern::funk, false, 8, true, StyleKind::jazz, 0, 0, 0, 0, 0, 0, 0, false, 1, 0, false,
     0},
    {"punk 180", BassPattern::roots8, false, 12, false, StyleKind::rock, 0, 0, 0, 0, 0, 0, 0, false, 1, 0,
     false, 0},
    {"metal 100", BassPattern::roots8, false, 8, true, StyleKind::rock, 0, -3, 2, 0, 0, 0, 0, false, 1, 1,
     true, 0.75F},
    {"chacha120", BassPattern::tumbao, true, 12, false, StyleKind::bossa, 0, 0, 0, 0, 0, 0, 0, false, 1, 0,
     false, 0},
    {"train beat200", BassPattern::boogie, false, 16, true, StyleKind::rock, 0, 0, 0, 0, 0, 0, 0, false, 1, 0,
     false, 0},
    {"reggae one drop75", BassPattern::reggae, false, 8, false, std::nullopt, 0, -7, 0, 0, 0, 0, 12, false, 1,
     0, false, 0},
    {"samba100", BassPattern::samba, true, 8, true, std::nullopt, 0, 2, 0, 0, 0, 0, 0, false, 1, 0, false, 0},
}};

std::vector<BackingStyle> buildStyles()
{
    const auto entries = builtInStyles();
    // One index reads both lists below, so a new style needs an entry in each at the same
    // position.
    assert(entries.size() == styleRecipes.size());
    std::vector<BackingStyle> styles;
    for (std::size_t i = 0; i < styleRecipes.size(); ++i) {
        const StyleRecipe& recipe = styleRecipes[i];
        BackingStyle style;
        style.id = std::string(entries[i].id);
        // The row number becomes the enum value: moving a recipe without moving its StyleKind
        // would give the style another kind, and with it another comping pattern.
        style.kind = static_cast<StyleKind>(i);
        style.waltzTake = waltzVersion(style.id).has_value();
        style.take = recipe.take;
        style.nativeTempo = entries[i].nativeTempo;
        // Reads the kind set above, so it has to come after that assignment.
        style.comp44 = compingOf(*style.kind);
        style.bass = recipe.bass;
        style.anticipates = recipe.anticipates;
        style.drumsUnder = recipe.drumsUnder;
        style.guitarUnder = recipe.guitarUnder;
        style.keysUnder = recipe.keysUnder;
        style.takeBars = recipe.takeBars;
        style.takeEnding = recipe.takeEnding;
        style.guitarWah = recipe.guitarWah;
        style.keysWah = recipe.keysWah;
        style.keysPhaser = recipe.keysPhaser;
        style.keysOctave = recipe.keysOctave;
        style.guitarLowMid = recipe.guitarLowMid;
        style.guitarBody = recipe.guitarBody;
        style.organDrive = recipe.organDrive;
        style.leslieFast = recipe.leslieFast;
        style.bassDrive = recipe.bassDrive;
        style.family = recipe.family;
        styles.push_back(std::move(style));
    }
    return styles;
}

} // namespace

const std::vector<BackingStyle>& BackingStyle::builtIn()
{
    // A local static is initialised once even when several threads call first, and the returned
    // reference stays valid until the program's statics are destroyed.
    static const std::vector<BackingStyle> styles = buildStyles();
    return styles;
}

// The id must match exactly. No id and an unknown id both give none; a match is returned as a
// copy, so changing it leaves the shared list as it was.
std::optional<BackingStyle> BackingStyle::named(std::optional<std::string_view> id)
{
    if (!id) {
        return std::nullopt;
    }
    const auto& styles = builtIn();
    const auto found =
        std::find_if(styles.begin(), styles.end(), [&](const BackingStyle& s) { return s.id == *id; });
    return found == styles.end() ? std::nullopt : std::optional(*found);
}

const BackingStyle& BackingStyle::blues()
{
    // Tied to the order of styleRecipes: row 1 is the blues recipe.
    return builtIn()[1];
}

BassPattern BackingStyle::bassPattern(const Meter& meter) const
{
    // Tested before the waltz, so 3/8 gives compound even when it has three pulses. Only meters
    // that fail both tests reach the style's own bass.
    if (meter.denominator == 8) {
        return BassPattern::compound;
    }
    if (meter.denominator == 4 && meter.pulses == 3) {
        return BassPattern::waltz;
    }
    return bass;
}

std::vector<std::vector<CompHit>> BackingStyle::compPatterns(const Meter& meter) const
{
    if (meter.pulses == 3 && meter.denominator == 4) {
        // In three-four the chords fall on beats two and three, leaving the downbeat free.
        return {{{1, 0.8, 0.55}, {2, 0.8, 0.5}}};
    }
    if (meter.pulses == 4 && meter.denominator == 4 && meter.pulseDivisor == 1) {
        return comp44;
    }
    const auto groups = meter.pulseGroups();
    Pattern pattern;
    // With no grouping to follow, each pulse gets a chord and the first is the strongest.
    if (groups.size() < 2) {
        for (std::int64_t p = 0; p < meter.pulses; ++p) {
            pattern.push_back({static_cast<double>(p), 0.9, p == 0 ? 0.65 : 0.55});
        }
        return {pattern};
    }
    for (const auto& [start, length] : groups) {
        const double velocity = start == 0 ? 0.65 : 0.55;
        const auto at = static_cast<double>(start);
        // From six undivided pulses on, a group of three or more gets a second, softer hit: 3 + 3
        // gives hits at 0, 1.5, 3 and 4.5. In five pulses grouped 3 + 2 there is one hit per
        // group, at 0 for 1.4 and at 3 for 1.9.
        if (meter.pulses >= 6 && length >= 3 && meter.pulseDivisor == 1) {
            pattern.push_back({at, 1.4, velocity});
            pattern.push_back({at + 1.5, 0.4, 0.52});
        } else {
            pattern.push_back({at, length >= 3 ? 1.4 : static_cast<double>(length) - 0.1, velocity});
        }
    }
    return {pattern};
}

DrumPerformance BackingStyle::takePerformance(const StandardMIDIFile& midi) const
{
    if (takeFirstBar <= 0) {
        return DrumPerformance::fromMIDI(midi, takeBars, 4, takeEnding);
    }
    // The bars to be skipped are read as well, since the wanted ones are counted from the start of
    // the file.
    const DrumPerformance read = DrumPerformance::fromMIDI(midi, takeBars + takeFirstBar, 4, takeEnding);
    const std::int64_t ticksPerPulse = read.division / read.meter.pulseDivisor;
    // With takeFirstBar 4, four beats per bar and 480 ticks per pulse, skip is 7680: a hit at 7800
    // moves to 120, and one at 7679 is dropped.
    const std::int64_t skip = takeFirstBar * read.beatsPerBar * ticksPerPulse;
    std::vector<DrumHit> kept;
    for (const DrumHit& hit : read.hits) {
        if (hit.tick >= skip) {
            kept.push_back(hit.rebuiltAt(hit.tick - skip));
        }
    }
    // The stable sort keeps hits on the same tick in the order they were read.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const DrumHit& a, const DrumHit& b) { return a.tick < b.tick; });
    // Runs on the shifted and sorted hits, because the end tick passed here counts from the start
    // of the cut, not of the file.
    DrumHit::applyHiHatChokes(kept, takeBars * read.meter.pulses * ticksPerPulse, false);
    DrumPerformance cut;
    cut.division = read.division;
    cut.beatsPerBar = read.meter.pulses;
    cut.bars = takeBars;
    cut.hits = std::move(kept);
    cut.meter = read.meter;
    cut.ending = read.ending;
    return cut;
}

} // namespace qv
