/*
 * These tests pin how brass and strings are switched per bar and in which school and formation the
 * brass plays. The first half feeds hand-built bars and section options straight to the phase's
 * helpers, so that every tick and expected answer can be worked out by hand. The last two tests
 * arrange whole charts and use barsHolding to turn notes back into bar indices, which are then
 * compared with the sections that asked for the instrument. Bar indices and ticks both count from
 * 0, and a played bar and an arranged bar with the same index describe the same bar.
 */
#include "Arrangement/BrassPhase.h"
#include "Arrangement/EventSelection.h"

#include "QuorvalenBacking/Chart/SectionOptionsText.h"

#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using test::arranged;
using test::chartOf;
using BrassCombo = BackingArrangement::BrassCombo;

/// A played bar whose section carries the options of a chart section header.
PlayedBar sectionBarOf(std::string_view options)
{
    PlayedBar bar;
    // Options that cannot be read fall back to an empty SectionDrums, so a misspelt header here
    // would behave like a section that asks for nothing instead of failing at once.
    bar.drums = parseSectionOptions(options).value_or(SectionDrums{});
    return bar;
}

/// Four 4/4 bars of 1920 ticks at a division of 480.
std::vector<ArrangedBar> fourPlainBars()
{
    std::vector<ArrangedBar> bars(4);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // Only the start is set, giving 0, 1920, 3840 and 5760. Meter and chords keep their
        // defaults, which is enough for tests that just look up the bar of a tick.
        bars[i].start = static_cast<std::int64_t>(i) * 1920;
    }
    return bars;
}

TEST(BrassPhaseTest, SectionsAskForAnInstrumentByPartOrPlayChoice)
{
    const struct {
        const char* options;
        bool brass;
        bool strings;
    } cases[] = {
        {"", false, false},
        {"brass=soft", true, false},
        {"brass=full", true, false},
        {"brass=off", false, false},
        {"strings=full,brass=riffs", true, true},
        {"keys=off,drums.vol=-6", false, false},
    };
    for (const auto& c : cases) {
        // The options sit on the second bar behind a plain one, so the answer has to come from
        // looking through the bars and not from the first alone.
        const std::vector<PlayedBar> played{PlayedBar{}, sectionBarOf(c.options)};
        EXPECT_EQ(sectionsAsk(played, SectionInstrument::brass), c.brass) << c.options;
        EXPECT_EQ(sectionsAsk(played, SectionInstrument::strings), c.strings) << c.options;
    }
    EXPECT_FALSE(sectionsAsk({}, SectionInstrument::brass));
    // Silenced, yet with a play choice of its own: that still asks, though its bars stay silent.
    PlayedBar silenced = sectionBarOf("brass=off");
    silenced.drums.setPlay("riffs", SectionInstrument::brass);
    EXPECT_TRUE(sectionsAsk({silenced}, SectionInstrument::brass));
    EXPECT_FALSE(brassPlaysAt(0, {ArrangedBar{}}, 480, {silenced}, false));
}

// A section's own word beats the song's switch in both directions: off silences bar 1 even when
// the song has brass, while soft and riffs bring it into bars 2 and 3 when the song has none. The
// plain bar 0 follows the song. At a division of 480 a thirty-second note is 480 / 8 = 60 ticks,
// so tick 1860 is already judged by bar 1 and tick 1859 still by bar 0.
TEST(BrassPhaseTest, BrassPlaysWhereTheSongOrItsSectionWantsIt)
{
    const auto bars = fourPlainBars();
    const std::vector<PlayedBar> played{PlayedBar{}, sectionBarOf("brass=off"), sectionBarOf("brass=soft"),
                                        sectionBarOf("brass=riffs")};
    const struct {
        std::int64_t tick;
        bool songBrass;
        bool plays;
    } cases[] = {
        {-200, false, true}, // before the first bar
        {0, true, true},
        {0, false, false},
        {1920, true, false},
        {1920, false, false},
        {3840, true, true},
        {3840, false, true},
        {5760, false, true},
        {5760, true, true},
        // A thirty-second note early already belongs to the next bar.
        {1920 - 60, true, false},
        {1920 - 61, true, true},
        {3840 - 60, false, true},
        {3840 - 61, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brassPlaysAt(c.tick, bars, 480, played, c.songBrass), c.plays)
            << c.tick << (c.songBrass ? " on" : " off");
    }
}

// Each half of a combo is settled separately: a bar that names only a formation keeps the song's
// school, and one that names only a school keeps the default formation. The school "auto" is an
// explicit choice that overrides "memphis" with no school at all, which is why it gives nullopt
// and not the song's value.
TEST(BrassPhaseTest, EachBarTakesItsSectionsSchoolAndFormation)
{
    BackingArrangement::Options options;
    options.sound.brassSchool = "memphis";
    const std::vector<PlayedBar> played{PlayedBar{}, sectionBarOf("brass.school=auto"),
                                        sectionBarOf("brass.school=oakland,brass.formation=duo"),
                                        sectionBarOf("brass.formation=Horns"),
                                        sectionBarOf("brass.formation=trumpet")};
    // Six combos are asked for while only five bars were played, so the last one exercises the
    // fallback past the end of the list.
    const auto combos = brassCombos(0, 6, played, BrassFormation::horns, options);
    const std::vector<BrassCombo> expected{
        {"memphis", BrassFormation::horns},
        {std::nullopt, BrassFormation::horns},
        {"oakland", BrassFormation::duo},
        {"memphis", BrassFormation::horns},
        {"memphis", BrassFormation::trumpet},
        // Past the played bars: the song's school and the default formation.
        {"memphis", BrassFormation::horns}};
    EXPECT_EQ(combos, expected);
    // Set on the song, "auto" also becomes nullopt. Bar 0 has no options, so nothing in the
    // section can hide that.
    options.sound.brassSchool = "auto";
    EXPECT_EQ(brassCombos(0, 1, played, BrassFormation::section, options).front(),
              (BrassCombo{std::nullopt, BrassFormation::section}));
    EXPECT_EQ(formationOr(std::nullopt, BrassFormation::duo), BrassFormation::duo);
    // Names are matched exactly: the trailing space keeps "section " from being read, and the
    // fallback is used.
    EXPECT_EQ(formationOr("section ", BrassFormation::duo), BrassFormation::duo);
}

// A missing school sorts as if it were an empty string. The second case shows it: "" and nullopt
// tie, so duo before horns decides. With the plain comparison of std::optional, nullopt would come
// before "" and the case would fail. Formations follow their names in the alphabet: duo, horns,
// section, trumpet.
TEST(BrassPhaseTest, BrassCombosOrderBySchoolThenFormationName)
{
    const struct {
        BrassCombo less;
        BrassCombo more;
    } cases[] = {
        {{std::nullopt, BrassFormation::trumpet}, {"memphis", BrassFormation::duo}},
        {{"", BrassFormation::duo}, {std::nullopt, BrassFormation::horns}},
        {{"memphis", BrassFormation::duo}, {"memphis", BrassFormation::horns}},
        {{"memphis", BrassFormation::horns}, {"memphis", BrassFormation::section}},
        {{"memphis", BrassFormation::section}, {"memphis", BrassFormation::trumpet}},
        {{"memphis", BrassFormation::trumpet}, {"oakland", BrassFormation::duo}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.less < c.more) << rawValue(c.less.formation) << " " << rawValue(c.more.formation);
        // The reverse comparison must fail as well, since an order that held both ways could not
        // be used for sorting or as a map key.
        EXPECT_FALSE(c.more < c.less);
    }
}

// The notes are filtered by the combo of the bar they belong to, with the same thirty-second
// margin as above: 1860 goes to the oakland bar and 1859 stays in bar 0. The note at -500, before
// the first bar, goes with bar 0.
TEST(BrassPhaseTest, BrassWithComboKeepsTheNotesOfTheTargetsBars)
{
    const auto bars = fourPlainBars();
    BackingArrangement::Options options;
    const std::vector<PlayedBar> played{PlayedBar{}, sectionBarOf("brass.school=oakland"),
                                        sectionBarOf("brass.school=auto"),
                                        sectionBarOf("brass.formation=duo")};
    std::vector<BrassNote> notes;
    for (const std::int64_t tick : {-500, 0, 1859, 1860, 3840, 5760, 7000}) {
        BrassNote note;
        note.tick = tick;
        notes.push_back(note);
    }
    // Reduces the kept notes to their ticks, so that the expectations also check that the order of
    // the input survives.
    const auto ticksOf = [&](const BrassCombo& target) {
        std::vector<std::int64_t> ticks;
        for (const BrassNote& note :
             brassWithCombo(notes, bars, 480, played, options, BrassFormation::section, target)) {
            ticks.push_back(note.tick);
        }
        return ticks;
    };
    // Bars 0 and 2 come to the same combo by different routes, one with no choice and one with
    // "auto", so the notes of both are kept.
    EXPECT_EQ(ticksOf({std::nullopt, BrassFormation::section}),
              (std::vector<std::int64_t>{-500, 0, 1859, 3840}));
    EXPECT_EQ(ticksOf({"oakland", BrassFormation::section}), (std::vector<std::int64_t>{1860}));
    EXPECT_EQ(ticksOf({std::nullopt, BrassFormation::duo}), (std::vector<std::int64_t>{5760, 7000}));
    // Both halves occur in the song, but no single bar has them together, so nothing matches.
    EXPECT_TRUE(ticksOf({"oakland", BrassFormation::duo}).empty());
}

/// The indices of the bars that own at least one of the events.
template <typename Event>
std::vector<std::size_t> barsHolding(const BackingArrangement& a, const std::vector<Event>& events)
{
    std::vector<std::size_t> owned;
    for (const Event& event : events) {
        const auto bar = owningBar(event.tick, a.bars, a.division);
        // Several events may share a bar; each index is stored once and the list is sorted
        // afterwards, so it can be compared with a plain ascending list whatever the order of the
        // events.
        if (bar && std::find(owned.begin(), owned.end(), *bar) == owned.end()) {
            owned.push_back(*bar);
        }
    }
    std::sort(owned.begin(), owned.end());
    return owned;
}

TEST(BrassPhaseTest, TheSongSoundAndSectionsSwitchBrassStringsAndPercussion)
{
    // The charts differ in their second section, which covers bars 4 to 7 counted from 0. That is
    // the range the checks below expect.
    const ChordChart plain = chartOf("| [A] C7 | F7 | C7 | G7 | [B] F7 | F7 | C7 | C7 |");
    const ChordChart bridgeBrass =
        chartOf("| [A] C7 | F7 | C7 | G7 | [Bridge:brass=full] F7 | F7 | C7 | C7 |");
    const ChordChart bridgeStrings = chartOf("| [A] C | F | C | G | [Bridge:strings=soft] F | F | C | C |");
    const ChordChart bridgeSilent =
        chartOf("| [A] C7 | F7 | C7 | G7 | [Bridge:brass=off] F7 | F7 | C7 | C7 |");
    // Starts from fresh standard options on each call and changes the sound alone, so one case
    // cannot leak into the next.
    const auto with = [](auto change) {
        BackingArrangement::Options options = test::standardOptions();
        change(options.sound);
        return options;
    };
    const auto asIs = with([](BackingSound&) {});
    const std::vector<std::size_t> bridge{4, 5, 6, 7};

    // A style without brass plays it only in the section that asks for it.
    const auto rock = arranged(bridgeBrass, "rock", asIs);
    ASSERT_FALSE(rock.brass.empty());
    EXPECT_EQ(barsHolding(rock, rock.brass), bridge);
    EXPECT_TRUE(arranged(plain, "rock", asIs).brass.empty());

    // A style with brass plays it unless the sound switches it off; a silenced section stays so.
    const auto funk = arranged(plain, "funk", asIs);
    EXPECT_FALSE(funk.brass.empty());
    EXPECT_TRUE(arranged(plain, "funk", with([](BackingSound& s) { s.brass = false; })).brass.empty());
    const auto silent = arranged(bridgeSilent, "funk", asIs);
    for (const std::size_t bar : barsHolding(silent, silent.brass)) {
        EXPECT_LT(bar, 4U);
    }
    EXPECT_FALSE(arranged(plain, "rock", with([](BackingSound& s) { s.brass = true; })).brass.empty());

    // Strings: on by the style, by the sound, or in the section that asks.
    EXPECT_FALSE(arranged(plain, "popBallad", asIs).strings.empty());
    EXPECT_TRUE(
        arranged(plain, "popBallad", with([](BackingSound& s) { s.strings = false; })).strings.empty());
    EXPECT_TRUE(arranged(plain, "rock", asIs).strings.empty());
    const auto rockStrings = arranged(bridgeStrings, "rock", asIs);
    ASSERT_FALSE(rockStrings.strings.empty());
    EXPECT_EQ(barsHolding(rockStrings, rockStrings.strings), bridge);
    const auto plucked =
        arranged(plain, "popBallad", with([](BackingSound& s) { s.stringsPlay = "pizzicato"; }));
    // The check for notes has to come first, because all_of is true for an empty list and would
    // pass without a single string note.
    ASSERT_FALSE(plucked.strings.empty());
    EXPECT_TRUE(std::all_of(plucked.strings.begin(), plucked.strings.end(),
                            [](const StringNote& note) { return note.pizzicato; }));
    // The play name is matched with its case, so the capital P is not taken as the plucked play.
    const auto unreadPlay =
        arranged(plain, "popBallad", with([](BackingSound& s) { s.stringsPlay = "Pizzicato"; }));
    EXPECT_TRUE(std::none_of(unreadPlay.strings.begin(), unreadPlay.strings.end(),
                             [](const StringNote& note) { return note.pizzicato; }));

    // Punk never gets percussion, whatever the sound or a section says.
    const ChordChart askingPercussion = chartOf("| [A:percussion=full] C | F | C | G |");
    EXPECT_TRUE(arranged(askingPercussion, "punk", with([](BackingSound& s) { s.percussion = true; }))
                    .percussion.empty());
}

TEST(BrassPhaseTest, EachBrassSchoolWritesItsOwnSectionAndTheStylesBookTheRest)
{
    const ChordChart chart =
        chartOf("| [A] C7 | F7 | C7 | G7 | [B:brass.school=oakland,brass.formation=duo] F7 | F7 | C7 | C7 |");
    const auto funk = arranged(chart, "funk", test::standardOptions());
    const auto owned = barsHolding(funk, funk.brass);
    // Brass must be found on both sides of bar 4, the start of section B. This also makes sure
    // that the loop below has notes of the duo to look at.
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](std::size_t bar) { return bar < 4; }));
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](std::size_t bar) { return bar >= 4; }));
    // A duo of trumpet and trombone: no horns or tubas in its bars.
    for (const BrassNote& note : funk.brass) {
        const auto bar = owningBar(note.tick, funk.bars, funk.division);
        // A note without an owning bar is skipped, as are those of section A, where the formation
        // of B does not apply.
        if (bar && *bar >= 4) {
            EXPECT_TRUE(note.instrument == BrassNote::Instrument::trumpet
                        || note.instrument == BrassNote::Instrument::trombone)
                << note.tick;
        }
    }
}

} // namespace
} // namespace qv
