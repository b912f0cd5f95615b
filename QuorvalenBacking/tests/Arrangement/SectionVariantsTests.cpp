/*
 * Checks that sections asking for different keys, guitar or drums take those bars from a variant
 * arrangement while the rest of the song keeps its own. The first tests compare whole
 * arrangements, often against one made with playVariant set, which ignores the sections' wishes.
 * The later ones call the helpers directly: a combo is worked out for each played bar, events are
 * assigned to the bar they lead into, and notes are cut where the combo changes. An eighth of a
 * beat ahead of a bar line is the shared limit for belonging to the next bar.
 */
#include "Arrangement/EventSelection.h"
#include "Arrangement/SectionCombos.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"
#include "QuorvalenBacking/Drums/StyleDrumVersion.h"

#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace qv {
namespace {

using test::arranged;
using test::chartOf;
using Combo = BackingArrangement::Combo;

// Collects the keys events of bars from up to, but not including, to. The window opens and closes
// an eighth of a beat early, so an event pushed ahead of a bar line goes with the bar it leads
// into. When to equals the number of bars, the song's end closes the window.
std::vector<ChordEvent> inBars(const BackingArrangement& a, std::size_t from, std::size_t to)
{
    const std::int64_t start = a.bars[from].start;
    const std::int64_t end = to < a.bars.size() ? a.bars[to].start : a.endTick;
    std::vector<ChordEvent> events;
    std::copy_if(a.comping.begin(), a.comping.end(), std::back_inserter(events), [&](const ChordEvent& e) {
        return e.tick >= start - a.division / 8 && e.tick < end - a.division / 8;
    });
    return events;
}

TEST(SectionVariantsTest, ASectionPlayingOtherKeysTakesThemFromTheSongArrangedSo)
{
    // Two bars per section: A is bars 0 and 1, B is 2 and 3, C is 4 and 5.
    const ChordChart chart = chartOf("| [A] Cmaj7 | Fmaj7 | [B:keys=arpeggio] Dm7 | G7 | [C] Em7 | A7 |");
    const auto a = arranged(chart, "rock", test::standardOptions());
    for (const ChordEvent& event : inBars(a, 2, 4)) {
        EXPECT_EQ(event.midi.size(), 1U) << event.tick;
    }
    for (const ChordEvent& event : inBars(a, 0, 2)) {
        EXPECT_GT(event.midi.size(), 1U) << event.tick;
    }
    // Nothing the broken chords hold sounds on into the next section.
    for (const ChordEvent& event : a.comping) {
        const auto bar = owningBar(event.tick, a.bars, a.division);
        // An event ahead of the first bar may have no owner, so the optional is tested before its
        // value is read.
        if (bar && (*bar == 2 || *bar == 3)) {
            EXPECT_LE(event.tick + event.duration, a.bars[4].start);
        }
    }
    BackingArrangement::Options variant = test::standardOptions();
    // With playVariant set the sections no longer switch the keys, which gives the song's own
    // choice in every bar to compare against.
    variant.playVariant = true;
    const auto plain = arranged(chart, "rock", variant);
    for (const ChordEvent& event : inBars(plain, 2, 4)) {
        EXPECT_GT(event.midi.size(), 1U);
    }
    // The bars of the song's own choice keep its events, cut where the next section's begins.
    const auto own = inBars(a, 0, 2);
    const auto whole = inBars(plain, 0, 2);
    ASSERT_EQ(own.size(), whole.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(own[i].tick, whole[i].tick);
        EXPECT_EQ(own[i].midi, whole[i].midi);
        // A chord that would ring past the start of bar 2 is cut there: one starting 100 ticks
        // before that bar and lasting 480 keeps 100. Shorter chords keep their length.
        EXPECT_EQ(own[i].duration, std::min(whole[i].duration, a.bars[2].start - own[i].tick));
    }
}

TEST(SectionVariantsTest, ASectionDrivingTheGuitarSwitchesTheDriveOverItsBars)
{
    const auto a = arranged(chartOf("| [A] E | A | [B:guitar=drive] B | A | [C] E | E |"), "blues");
    EXPECT_FALSE(a.guitarDrive);
    // The song as a whole is not driven; the drive is a single tick range from the start of bar 2
    // to the start of bar 4, where section C begins.
    EXPECT_EQ(a.driveSwitches,
              (std::vector<BackingArrangement::TickRange>{{a.bars[2].start, a.bars[4].start}}));
    EXPECT_TRUE(arranged(chartOf("| [A] E | A | B | A |"), "blues").driveSwitches.empty());
    // A song sounding its guitar with a heavy style's tone drives it throughout, sections or not.
    BackingArrangement::Options metalTone = test::standardOptions();
    metalTone.sound.guitarTone = "metal";
    const auto heavy = arranged(chartOf("| [A] E | A | [B:guitar=drive] B | A |"), "blues", metalTone);
    EXPECT_TRUE(heavy.guitarDrive);
    // No switches are needed when the drive is on throughout, even though section B asks for it.
    EXPECT_TRUE(heavy.driveSwitches.empty());
    // A tone name that is not known brings no drive.
    metalTone.sound.guitarTone = "nowhere";
    EXPECT_FALSE(arranged(chartOf("| [A] E | A |"), "blues", metalTone).guitarDrive);
}

TEST(SectionVariantsTest, OtherDrumVersionsPlayTheirSectionsOverReferenceDrums)
{
    const ChordChart chart = chartOf("| [A] E5 | G5 | [B:drums=halfTime] A5 | C5 | [C] E5 | E5 |");
    const auto& metal = test::styleInputs("metal");
    BackingArrangement::Options options = test::standardOptions();
    const BackingStyle halfTime = withDrumVersion(metal.style, "halfTime");
    // The section's drum take has to be loaded under the version's name before arranging, as the
    // arranger looks it up in these options.
    options.sectionTakes["halfTime"] = halfTime.takePerformance(test::takeFile(halfTime.take));
    const auto a = BackingArrangement::arrange(chart, metal.style, metal.take, std::nullopt, options, 180,
                                               metal.fillLibrary());
    // ASSERT, because the optional reference drums are dereferenced below.
    ASSERT_TRUE(a.referenceDrums);
    // Hits are sorted into bars by owningBar, so a hit just ahead of a bar line counts with the
    // next bar, and hits that no bar owns are dropped.
    const auto hitsIn = [&](const std::vector<DrumHit>& hits, std::size_t from, std::size_t to) {
        std::vector<DrumHit> kept;
        for (const DrumHit& hit : hits) {
            const auto bar = owningBar(hit.tick, a.bars, a.division);
            if (bar && *bar >= from && *bar < to) {
                kept.push_back(hit);
            }
        }
        return kept;
    };
    // The reference drums are the song without its section versions: section A matches them, while
    // the half-time section must differ.
    EXPECT_EQ(hitsIn(a.drums, 0, 2), hitsIn(*a.referenceDrums, 0, 2));
    EXPECT_NE(hitsIn(a.drums, 2, 4), hitsIn(*a.referenceDrums, 2, 4));

    // A version whose take is not loaded, or a played variant, changes nothing.
    options.sectionTakes.clear();
    const auto unloaded = BackingArrangement::arrange(chart, metal.style, metal.take, std::nullopt, options,
                                                      180, metal.fillLibrary());
    EXPECT_FALSE(unloaded.referenceDrums);
    // Without the take the result equals the earlier reference hit for hit.
    EXPECT_EQ(unloaded.drums, *a.referenceDrums);
    // The take is put back so that playVariant alone accounts for the absent reference drums.
    options.sectionTakes["halfTime"] = halfTime.takePerformance(test::takeFile(halfTime.take));
    options.playVariant = true;
    EXPECT_FALSE(BackingArrangement::arrange(chart, metal.style, metal.take, std::nullopt, options, 180,
                                             metal.fillLibrary())
                     .referenceDrums);
}

TEST(SectionVariantsTest, TheSongsDrumHandKeepsTimeInEveryBar)
{
    const ChordChart chart = chartOf("| [A] E | A | [B] B | A |");
    const auto count = [](const BackingArrangement& a, DrumVoice voice) {
        return std::count_if(a.drums.begin(), a.drums.end(),
                             [voice](const DrumHit& h) { return h.voice == voice; });
    };
    const auto hiHat = arranged(chart, "rock", test::standardOptions());
    // Were there no closed hi-hats to begin with, the comparisons below would hold without showing
    // anything.
    ASSERT_GT(count(hiHat, DrumVoice::hatClosed), 0);
    BackingArrangement::Options options = test::standardOptions();
    options.sound.hand = DrumHand::ride;
    const auto ride = arranged(chart, "rock", options);
    EXPECT_EQ(count(ride, DrumVoice::hatClosed), 0);
    // The ride takes over at least as many strokes as the hi-hat had, and the kick count stays the
    // same, so changing the hand leaves the feet alone.
    EXPECT_GE(count(ride, DrumVoice::ride), count(hiHat, DrumVoice::hatClosed));
    EXPECT_EQ(count(ride, DrumVoice::kick), count(hiHat, DrumVoice::kick));
}

TEST(SectionVariantsTest, CombosFollowTheSectionsWithinWhatTheSongAllows)
{
    // One bar per section, so the index into combos is also the section: 0 for A up to 4 for E.
    const auto played =
        unfold(chartOf("| [A] C | [B:keys=chords,guitar=muted] F | [C:guitar=drive,drums=brushes] G |"
                       " [D:drums=even8] C | [E:drums=twoFeel] C |"))
            .bars;
    const auto jazz = *BackingStyle::named("jazz");
    BackingArrangement::Options options;
    options.keysPlay = KeysPlay::sequence;
    // Empty performances are enough here, as these helpers are given no drum hits to choose from;
    // it matters that the names are present.
    options.sectionTakes["brushes"] = DrumPerformance{};
    options.sectionTakes["twoFeel"] = DrumPerformance{};
    const Combo base = baseCombo(jazz, options, false);
    EXPECT_EQ(base.drums, "swing");
    BackingArrangement::Options twoFeelSong = options;
    twoFeelSong.sound.drumPlay = "twoFeel";
    EXPECT_EQ(baseCombo(jazz, twoFeelSong, false).drums, "twoFeel");
    const auto combos = sectionCombos(played, base, false, jazz, options);
    ASSERT_EQ(combos.size(), 5U);
    EXPECT_EQ(combos[0], base);
    // Section B asks for chords, yet the song's sequenced pattern stays; its muted guitar is taken
    // over.
    EXPECT_EQ(combos[1].keys, KeysPlay::sequence);
    EXPECT_EQ(combos[1].guitar, GuitarPlay::palmMute);
    EXPECT_TRUE(combos[2].drive);
    // Brushes in a sticks style, another style's version: the song's drums stay.
    EXPECT_EQ(combos[2].drums, "swing");
    EXPECT_EQ(combos[3].drums, "swing");
    EXPECT_EQ(combos[4].drums, "twoFeel");
    // With the third argument true, section C's request no longer sets the drive.
    EXPECT_FALSE(sectionCombos(played, base, true, jazz, options)[2].drive);
    // Sections A and D end up equal to the base, so the muted, driven and two-feel combos remain.
    EXPECT_EQ(variantCombos(combos, base).size(), 3U);
    // Brushes are listed although section C's combo kept "swing"; even8, which has no take in the
    // options, is not.
    EXPECT_EQ(sectionTakeIDs(played, options), (std::set<std::string>{"brushes", "twoFeel"}));
    // Every version named must come from the given take file, so one that does not, or an unknown
    // name, makes the answer false.
    EXPECT_FALSE(sameTakeFile({"swing", "twoFeel"}, jazz, "Jazz160"));
    EXPECT_TRUE(sameTakeFile({"swing"}, jazz, "Jazz160"));
    EXPECT_FALSE(sameTakeFile({"nowhere"}, jazz, "Jazz160"));
}

TEST(SectionVariantsTest, EventsBelongToTheBarTheyLeadInto)
{
    // The first bar starts at 1920, which leaves room for ticks that belong to no bar.
    const std::vector<ArrangedBar> bars{{1920, Meter::fourFour, {}, 0}, {3840, Meter::fourFour, {}, 1}};
    const struct {
        std::int64_t tick;
        std::optional<std::size_t> bar;
    } cases[] = {{3840 - 60, 1}, {3840 - 61, 0}, {1920 - 60, 0}, {1920 - 61, std::nullopt}, {9000, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(owningBar(c.tick, bars, 480), c.bar) << c.tick;
    }
    Combo other;
    other.keys = KeysPlay::arpeggio;
    const std::vector<Combo> combos{Combo{}, other};
    const std::vector<ChordEvent> events{{0, 100, {60}, 90, "C", {}, {}},
                                         {2000, 5000, {60, 64}, 0, "C", {}, {0, 200}},
                                         {3800, 100, {60}, 90, "C", {}, {}}};
    // The event at 0 has no bar and counts with the default combo here, next to the one at 2000;
    // the one at 3800 leads into the second bar and is left out.
    EXPECT_EQ(eventsWithCombo(events, bars, 480, combos, Combo{}, Combo{}).size(), 2U);
    EXPECT_EQ(eventsWithCombo(events, bars, 480, combos, Combo{}, other).size(), 1U);
    // The first bar's run ends at 3840, where the combo changes. The last run has nothing after
    // it, so its end is the largest tick; with equal combos both bars share that open end.
    EXPECT_EQ(comboRunEnds(bars, combos),
              (std::vector<std::int64_t>{3840, std::numeric_limits<std::int64_t>::max()}));
    EXPECT_EQ(comboRunEnds(bars, {Combo{}, Combo{}}),
              (std::vector<std::int64_t>(2, std::numeric_limits<std::int64_t>::max())));
    auto trimmed = events;
    trimToComboRun(trimmed, bars, 480, combos);
    // From 2000 the chord would last until 7000 and is cut at 3840, leaving 1840 ticks. Its
    // velocities are brought into 1 to 127 as well: 0 becomes 1 and 200 becomes 127. The two short
    // events keep their 100 ticks.
    EXPECT_EQ(trimmed[1].duration, 3840 - 2000);
    EXPECT_EQ(trimmed[1].velocity, 1);
    EXPECT_EQ(trimmed[1].velocities, (std::vector<std::uint8_t>{1, 127}));
    EXPECT_EQ(trimmed[0].duration, 100);
    EXPECT_EQ(trimmed[2].duration, 100);
    // A strum is held the same way; a brass note only takes the shorter length.
    const auto cutAcrossTheChange = [&](auto event, std::uint8_t velocity) {
        event.tick = 2000;
        event.duration = 5000;
        event.velocity = velocity;
        std::vector<decltype(event)> cut{event};
        trimToComboRun(cut, bars, 480, combos);
        EXPECT_EQ(cut[0].duration, 3840 - 2000);
        return cut[0].velocity;
    };
    EXPECT_EQ(cutAcrossTheChange(GuitarStrum{}, 200), 127);
    EXPECT_EQ(cutAcrossTheChange(BrassNote{}, 0), 0);
}

} // namespace
} // namespace qv
