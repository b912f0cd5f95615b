/*
 * Arranges short text charts in named styles and checks the resulting bars, drum hits, bass notes,
 * comping chords, percussion and section levels against expected ticks and velocities. Positions
 * are written relative to the arrangement's own division, bar starts, songStart and endTick, so
 * the expectations hold for takes of differing resolution. A refused chart surfaces as a thrown
 * ArrangementError, which errorOf turns into a value to compare, while hitsAt picks out the drum
 * hits on one tick. Several tests arrange the same chart twice with one option changed and compare
 * the two results.
 */
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"

#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

using test::arranged;
using test::chartOf;
using Error = BackingArrangement::ArrangementError;

// Returns the error thrown while arranging in the rock style. A chart that arranges without error
// records a failure here, so the Error::empty() returned afterwards cannot let a test that expects
// that very value pass by accident.
Error errorOf(const ChordChart& chart, const BackingArrangement::Options& options = {})
{
    try {
        arranged(chart, "rock", options);
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "the chart was arranged";
    return Error::empty();
}

TEST(ArrangerTest, RefusesChartsItCannotPlay)
{
    EXPECT_EQ(errorOf(ChordChart{}), Error::empty());
    ChordChart elsewhere = chartOf("| [A] C |");
    // The form names a section B while the chart has just A, so no bars are left to play and the
    // result is the same error as for a blank chart.
    elsewhere.form = std::vector<std::string>{"B"};
    EXPECT_EQ(errorOf(elsewhere), Error::empty());
    // The error carries the meter that was refused, even though the bars before it are in common
    // time.
    EXPECT_EQ(errorOf(chartOf("| C | D | 5/8 E | F |")), Error::unsupportedMeter(Meter{5, 8, 5, 2}));
    // With two unsupported meters in the chart, the first one in chart order is reported.
    EXPECT_EQ(errorOf(chartOf("| 11/8 C | 5/8 D |")), Error::unsupportedMeter(Meter{11, 8, 11, 2}));
    // Choruses that would play past the cap are refused before anything is laid out.
    BackingArrangement::Options many;
    many.choruses = 1'000'000'000;
    // Two bars times a billion choruses is two billion bars. The error names the limit, not the
    // length asked for.
    EXPECT_EQ(errorOf(chartOf("| C | F |"), many), Error::tooLong(BackingArrangement::maxBars));
    BackingArrangement::Options longCountIn;
    longCountIn.countIn = BackingArrangement::CountIn::hiHat;
    longCountIn.countInBars = 1'000'000'000'000;
    // The count-in is held to the same limit as the choruses, although the song itself has just
    // two bars here.
    EXPECT_EQ(errorOf(chartOf("| C | F |"), longCountIn), Error::tooLong(BackingArrangement::maxBars));
    longCountIn.countInBars = -3;
    // A negative count-in length acts as zero: the song starts at tick 0 even with the hi-hat
    // count-in selected.
    EXPECT_EQ(arranged(chartOf("| C | F |"), "rock", longCountIn).songStart, 0);
    // The limit is inclusive: a two-bar chart played maxBars / 2 times gives exactly maxBars bars
    // and is accepted. This needs maxBars to be even.
    many.choruses = BackingArrangement::maxBars / 2;
    EXPECT_EQ(arranged(chartOf("| C | F |"), "rock", many).bars.size(),
              static_cast<std::size_t>(BackingArrangement::maxBars));
}

TEST(ArrangerTest, CountIns)
{
    const ChordChart waltz = chartOf("| 3/4 Dm | G7 |");
    BackingArrangement::Options options;
    options.countInBars = 2;
    // The mode wins over the length: two count-in bars are requested, but with none selected the
    // song still begins at tick 0.
    options.countIn = BackingArrangement::CountIn::none;
    const auto silent = arranged(waltz, "rock", options);
    EXPECT_EQ(silent.songStart, 0);
    EXPECT_TRUE(silent.countInNotes.empty());
    EXPECT_EQ(silent.bars.front().start, 0);

    options.countInBars = 1;
    options.countIn = BackingArrangement::CountIn::hiHat;
    const auto hiHat = arranged(waltz, "rock", options);
    // In 3/4 the pulse is a quarter note, so it equals the division and a one-bar count-in lasts
    // three of them.
    const std::int64_t pulse = hiHat.division;
    EXPECT_EQ(hiHat.songStart, 3 * pulse);
    EXPECT_EQ(hiHat.bars.front().start, 3 * pulse);
    std::vector<std::pair<std::int64_t, int>> pedals;
    for (const DrumHit& hit : hiHat.drums) {
        // The groove may use the hat pedal as well, so hits from songStart onwards are left out
        // and the count-in is compared alone.
        if (hit.voice == DrumVoice::hatPedal && hit.tick < hiHat.songStart) {
            pedals.emplace_back(hit.tick, hit.velocity);
        }
    }
    // One pedal stroke falls on each pulse, the downbeat accented at 100 and the others at 80.
    EXPECT_EQ(pedals, (std::vector<std::pair<std::int64_t, int>>{{0, 100}, {pulse, 80}, {2 * pulse, 80}}));

    options.countIn = BackingArrangement::CountIn::rootNote;
    // This chart is in 4/4 and countInBars is still 1, hence four notes.
    const auto root = arranged(chartOf("| Dm | G7 |"), "rock", options);
    ASSERT_EQ(root.countInNotes.size(), 4U);
    for (const NoteEvent& note : root.countInNotes) {
        // With no key set, the count-in takes the root of the first chord: 62 is the D of Dm.
        EXPECT_EQ(note.midi, 62);
        EXPECT_EQ(note.duration, root.division * 3 / 4);
    }
    EXPECT_EQ(root.countInNotes[0].velocity, 100);
    EXPECT_EQ(root.countInNotes[1].velocity, 80);
    ChordChart keyed = chartOf("| Dm | G7 |");
    keyed.key = "Bb";
    // A key on the chart takes precedence over the first chord: 70 is B flat, although the song
    // still opens on Dm.
    EXPECT_EQ(arranged(keyed, "rock", options).countInNotes.front().midi, 70);
}

TEST(ArrangerTest, ChorusesRepeatTheWholeChart)
{
    const ChordChart chart = chartOf("| C | F | G |");
    // Zero and negative counts play the chart once, as 1 does.
    for (const std::int64_t choruses : {-1, 0, 1, 3}) {
        BackingArrangement::Options options;
        options.choruses = choruses;
        const auto arrangement = arranged(chart, "funk", options);
        const std::size_t times = choruses == 3 ? 3 : 1;
        ASSERT_EQ(arrangement.bars.size(), 3 * times) << choruses;
        for (std::size_t i = 0; i < arrangement.bars.size(); ++i) {
            // The source index starts again with each chorus: over three choruses of three bars it
            // runs 0, 1, 2, 0, 1, 2, 0, 1, 2, while the start ticks keep rising.
            EXPECT_EQ(arrangement.bars[i].source, static_cast<std::int64_t>(i % 3));
            if (i > 0) {
                EXPECT_GT(arrangement.bars[i].start, arrangement.bars[i - 1].start);
            }
        }
        // The song ends one full 4/4 bar after its last bar line.
        EXPECT_EQ(arrangement.endTick, arrangement.bars.back().start + 4 * arrangement.division);
    }
}

// Keeps the hits in the order they have in the arrangement. Callers index the result, so they also
// check that a kick is listed before a crash on the same tick.
std::vector<DrumHit> hitsAt(const BackingArrangement& arrangement, std::int64_t tick)
{
    std::vector<DrumHit> at;
    std::copy_if(arrangement.drums.begin(), arrangement.drums.end(), std::back_inserter(at),
                 [&](const DrumHit& hit) { return hit.tick == tick; });
    return at;
}

TEST(ArrangerTest, StopBarsHitOnceAndFillMarksCrashAfter)
{
    const auto arrangement = arranged(chartOf("| C | F Break | G | C Stop | F | G |"), "rock");
    // Bars count from zero, so this is the fourth bar, the one marked Stop.
    const ArrangedBar& stop = arrangement.bars[3];
    EXPECT_EQ(stop.drumBar, 0);
    const auto stopHits = hitsAt(arrangement, stop.start);
    ASSERT_EQ(stopHits.size(), 2U);
    EXPECT_EQ(stopHits[0].voice, DrumVoice::kick);
    EXPECT_EQ(stopHits[0].velocity, 115);
    EXPECT_EQ(stopHits[1].voice, DrumVoice::crash);
    EXPECT_EQ(stopHits[1].velocity, 110);
    // The upper bound is exclusive because the groove may come back on the downbeat of the next
    // bar.
    EXPECT_TRUE(std::none_of(arrangement.drums.begin(), arrangement.drums.end(), [&](const DrumHit& hit) {
        return hit.tick > stop.start && hit.tick < arrangement.bars[4].start;
    }));
    // The bar after the fill mark lands with a crash: the library's landing or the arranger's own.
    const auto landing = hitsAt(arrangement, arrangement.bars[2].start);
    EXPECT_TRUE(std::any_of(landing.begin(), landing.end(),
                            [](const DrumHit& h) { return h.voice == DrumVoice::crash; }));
    // No keys chord sounds in a stop bar.
    EXPECT_TRUE(
        std::none_of(arrangement.comping.begin(), arrangement.comping.end(), [&](const ChordEvent& e) {
            // The window opens one quarter note into the bar, which leaves room for a chord struck
            // with the stop itself.
            return e.tick >= stop.start + arrangement.division && e.tick < arrangement.bars[4].start;
        }));
}

TEST(ArrangerTest, LibraryFillsPlayOnlyWhenTheOptionAllowsThem)
{
    const ChordChart chart = chartOf("| C | F Break | G | C | F Break | G |");
    const auto& rock = test::styleInputs("rock");
    ASSERT_NE(rock.fillLibrary(), nullptr);
    BackingArrangement::Options options = test::standardOptions();
    const auto withLibrary = arranged(chart, "rock", options);
    // Calling arrange directly makes it possible to pass a null fill library while the style,
    // takes, options and tempo match the fixture's.
    const auto takeOnly = BackingArrangement::arrange(chart, rock.style, rock.take, rock.waltz, options,
                                                      rock.style.nativeTempo, nullptr);
    EXPECT_NE(withLibrary.drums, takeOnly.drums);
    options.fillLibrary = false;
    // Switching the option off must give the same drums, hit for hit, as having no library at all.
    EXPECT_EQ(arranged(chart, "rock", options).drums, takeOnly.drums);
}

TEST(ArrangerTest, EndingsPlayTheTakesEndingOrAClosingHit)
{
    BackingArrangement::Options options;
    options.ending = true;
    const auto disco = arranged(chartOf("| Am | D7 |"), "disco", options);
    const auto& take = test::styleInputs("disco").take;
    // Guards the comparison below: the count is meaningful only if this take has an ending of its
    // own.
    ASSERT_FALSE(take.ending.empty());
    const auto after = std::count_if(disco.drums.begin(), disco.drums.end(),
                                     [&](const DrumHit& h) { return h.tick >= disco.endTick; });
    EXPECT_EQ(after, static_cast<std::ptrdiff_t>(take.ending.size()));
    ASSERT_FALSE(disco.bass.empty());
    // The closing bass note starts on endTick, where the last bar is over, and rings for three
    // quarter notes.
    EXPECT_EQ(disco.bass.back().tick, disco.endTick);
    EXPECT_EQ(disco.bass.back().velocity, 105);
    EXPECT_EQ(disco.bass.back().duration, 3 * disco.division);
    EXPECT_EQ(disco.comping.back().symbol, "D7");

    const auto rock = arranged(chartOf("| Am | D7 |"), "rock", options);
    // The opposite case: without a recorded ending, a kick and a crash on endTick close the song.
    ASSERT_TRUE(test::styleInputs("rock").take.ending.empty());
    const auto closing = hitsAt(rock, rock.endTick);
    ASSERT_EQ(closing.size(), 2U);
    EXPECT_EQ(closing[0].voice, DrumVoice::kick);
    EXPECT_EQ(closing[1].voice, DrumVoice::crash);
    EXPECT_EQ(closing[1].velocity, 110);

    const auto waltz = arranged(chartOf("| 3/4 Am | D7 |"), "jazz", options);
    const auto& waltzTake = *test::styleInputs("jazz").waltz;
    const auto waltzAfter = std::count_if(waltz.drums.begin(), waltz.drums.end(),
                                          [&](const DrumHit& h) { return h.tick >= waltz.endTick; });
    // A 3/4 chart takes its ending from the waltz take. If that take has none, the two hits are
    // the closing kick and crash.
    EXPECT_EQ(waltzAfter,
              static_cast<std::ptrdiff_t>(waltzTake.ending.empty() ? 2 : waltzTake.ending.size()));
}

TEST(ArrangerTest, TheBassistPlaysTheWholeFinishedLineWithTheDrums)
{
    // The closing note is in the line before the bassist takes it to the drums, so that it is
    // played by the same hands as the rest, and it rings on into the ending.
    BackingArrangement::Options options = test::standardOptions();
    options.ending = true;
    const ChordChart chart = chartOf("| Am | D7 Stop | G | C |");
    // The two runs differ in the bassist flag alone, so a difference in the last note comes from
    // the bassist.
    const auto played = arranged(chart, "disco", options);
    options.humanize.bassist = false;
    const auto plain = arranged(chart, "disco", options);
    ASSERT_FALSE(played.bass.empty());
    ASSERT_FALSE(plain.bass.empty());
    const NoteEvent& written = plain.bass.back();
    // The pitch is compared with itself, which leaves it unchecked; tick, length and velocity are
    // what this line pins down.
    EXPECT_EQ(written, (NoteEvent{plain.endTick, 3 * plain.division, written.midi, 105}));
    const NoteEvent& last = played.bass.back();
    EXPECT_NE(last, written);
    // The played note may shift, but by less than an eighth of a quarter note (60 ticks at a
    // division of 480), and it must keep more than two of its three written quarters.
    EXPECT_LT(std::llabs(last.tick - played.endTick), played.division / 8);
    EXPECT_GT(last.duration, 2 * played.division);
}

TEST(ArrangerTest, UnreadSymbolsAndSectionLevels)
{
    const auto arrangement =
        arranged(chartOf("| [A:keys.vol=-6,drums.vol=-3] C | Xq9 | [B:keys.vol=-6] F | Xq9 Hmaj |"), "soul");
    // Xq9 occurs twice but is listed once, and the symbols stand in the order they first appear.
    EXPECT_EQ(arrangement.unreadSymbols, (std::vector<std::string>{"Xq9", "Hmaj"}));
    using Level = BackingArrangement::SectionLevel;
    const auto& bars = arrangement.bars;
    // The keys level is -6 in both sections, so the two spans join into one that lasts to endTick.
    // The drums level belongs to A alone and stops where bar 2 begins.
    EXPECT_EQ(arrangement.sectionLevels,
              (std::vector<Level>{{bars[0].start, bars[2].start, RenderGroup::drums, -3},
                                  {bars[0].start, arrangement.endTick, RenderGroup::keys, -6}}));
}

TEST(ArrangerTest, ChorusesSpinTheOrgansSpeakerAndKitsPlayPercussion)
{
    const ChordChart chart = chartOf("| [Verse] E5 | G5 | [Chorus] A5 | C5 | [Verse] E5 | G5 |");
    const auto metal = arranged(chart, "metal");
    // The range runs from the first chorus bar to the start of the verse after it, bars 2 and 3 of
    // the chart counted from zero.
    EXPECT_EQ(metal.fastLeslie,
              (std::vector<BackingArrangement::TickRange>{{metal.bars[2].start, metal.bars[4].start}}));
    EXPECT_TRUE(metal.percussion.empty());
    EXPECT_TRUE(arranged(chart, "rock").fastLeslie.empty());
    const auto funk = arranged(chart, "funk");
    ASSERT_FALSE(funk.percussion.empty());
    EXPECT_GE(funk.percussion.front().tick, funk.songStart);
    EXPECT_LT(funk.percussion.back().tick, funk.endTick);
    EXPECT_TRUE(arranged(chart, "punk").percussion.empty());
}

TEST(ArrangerTest, AnotherDrumTakeHumanisesThePercussionAnew)
{
    const ChordChart chart = chartOf("| C | F | G | C | A- | D- | G7 | C |");
    // Everything but the seed stays the same between calls. Seed 0 must repeat itself exactly,
    // otherwise the difference seen with seed 1 would prove nothing.
    const auto take = [&](std::int64_t seed) {
        BackingArrangement::Options options;
        options.sound.drumSeed = seed;
        return arranged(chart, "funk", options).percussion;
    };
    const auto first = take(0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(take(0), first);
    EXPECT_NE(take(1), first);
}

} // namespace
} // namespace qv
