/*
 * Tests the steps of arranging one at a time: choosing and deriving drum grooves, finding phrase
 * ends, looking up chord tones, turning beats and fills into ticks, and humanizing chords. Most
 * cases use small inputs whose result can be worked out by hand; the groove tests use the real
 * takes of a style and compare with the derivation functions called directly. For the humanizer
 * the number and order of random draws is part of what is checked, since every later note depends
 * on the state they leave.
 */
#include "Arrangement/ArrangerTiming.h"
#include "Arrangement/ChordHumanizer.h"
#include "Arrangement/ChordToneLookup.h"
#include "Arrangement/DrumGrooves.h"

#include "QuorvalenBacking/Core/ArrangementError.h"
#include "QuorvalenBacking/Drums/DrumFill.h"
#include "QuorvalenBacking/Drums/GrooveDerivation.h"

#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using Groove = BackingArrangement::Groove;

TEST(DrumGroovesTest, EachMeterHasItsLoopOrIsRefused)
{
    const auto& rock = test::styleInputs("rock");
    DrumGrooves grooves(rock.take, nullptr, false);
    EXPECT_EQ(grooves.meterPerformance(Meter::fourFour), rock.take);
    const Meter playable[] = {Meter::threeFour,  Meter::twelveEight, Meter::sixEight, Meter::fiveFour,
                              Meter::sevenEight, {2, 4, 2, 1},       {2, 2, 4, 1},    {6, 4, 6, 1},
                              {3, 2, 6, 1},      {7, 4, 7, 1},       {9, 8, 3, 1}};
    for (const Meter& meter : playable) {
        // Only the pulse count is compared, so this shows that a loop of the right length exists,
        // not what it plays.
        EXPECT_EQ(grooves.meterPerformance(meter).meter.pulses, meter.pulses) << meter.description();
    }
    for (const Meter& meter : {Meter{5, 8, 5, 2}, Meter{3, 8, 1, 1}, Meter{18, 8, 6, 1}, Meter{4, 2, 8, 1}}) {
        try {
            // A refusal is an exception, so reaching the next line means that the meter was
            // accepted.
            grooves.meterPerformance(meter);
            ADD_FAILURE() << meter.description() << " was played";
        } catch (const ArrangementError& error) {
            EXPECT_EQ(error, ArrangementError::unsupportedMeter(meter));
        }
    }
    // 5/8 was refused above and must have left no entry behind; this call only looks and neither
    // builds nor throws.
    EXPECT_EQ(grooves.builtMeterPerformance(Meter{5, 8, 5, 2}), nullptr);
}

TEST(DrumGroovesTest, TheWaltzTakePlaysThreeFour)
{
    const auto& jazz = test::styleInputs("jazz");
    DrumGrooves withWaltz(jazz.take, &*jazz.waltz, false);
    EXPECT_EQ(withWaltz.meterPerformance(Meter::threeFour), *jazz.waltz);
    // Without a waltz take, 3/4 is derived from the style's own 4/4 take.
    DrumGrooves without(jazz.take, nullptr, false);
    EXPECT_EQ(without.meterPerformance(Meter::threeFour), GrooveDerivation::threeFour(jazz.take));
}

TEST(DrumGroovesTest, FeelsDeriveFromTheMeterLoop)
{
    const auto& rock = test::styleInputs("rock");
    DrumGrooves grooves(rock.take, nullptr, false);
    const auto half = grooves.groovePerformance({Meter::fourFour, DrumFeel::half});
    // The fill bar is added after the feel is derived, so the expected value applies the two in
    // that order.
    EXPECT_EQ(half.hits.size(), DrumFill::addingFillBar(GrooveDerivation::halfTime(rock.take)).hits.size());
    // A compound bar of two pulses keeps its groove in half time.
    EXPECT_EQ(grooves.groovePerformance({Meter::sixEight, DrumFeel::half}),
              grooves.groovePerformance({Meter::sixEight, DrumFeel::normal}));
    EXPECT_EQ(grooves.groovePerformance({Meter::fourFour, DrumFeel::doubleTime}),
              DrumFill::addingFillBar(GrooveDerivation::doubleTime(rock.take)));

    // The last constructor argument makes the style a half-time one: its normal feel then gives
    // the same groove as half.
    DrumGrooves halfTimeStyle(rock.take, nullptr, true);
    EXPECT_EQ(halfTimeStyle.groovePerformance({Meter::fourFour, DrumFeel::normal}),
              halfTimeStyle.groovePerformance({Meter::fourFour, DrumFeel::half}));
    // A groove not built yet counts as having fills of its own.
    EXPECT_TRUE(grooves.hasOwnFills({Meter::fiveFour, DrumFeel::half}));
}

std::vector<PlayedBar> sections(std::initializer_list<int> lengths)
{
    std::vector<PlayedBar> bars;
    for (const int length : lengths) {
        for (int i = 0; i < length; ++i) {
            PlayedBar bar;
            // Only the first bar of each length is marked, which is how `sectionPhraseEnds` can
            // tell where a section begins.
            bar.entersSection = i == 0;
            bars.push_back(bar);
        }
    }
    return bars;
}

std::vector<std::size_t> endsOf(const std::vector<bool>& flags)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) {
            // Adding one turns the index of a flagged bar into the number of bars played by its
            // end, so a flag at index 7 reads as 8.
            at.push_back(i + 1);
        }
    }
    return at;
}

TEST(DrumGroovesTest, PhraseEndsEveryEightBarsOfLongSections)
{
    // Phrases are counted from the start of each section. A section of 12 gets no end at 8, where
    // only four bars would remain, but one of 16 does. In {4, 12, 32} the last section starts
    // after 16 bars and so ends phrases at 24, 32, 40 and 48.
    const struct {
        std::vector<PlayedBar> bars;
        std::vector<std::size_t> ends;
    } cases[] = {
        {sections({16}), {8, 16}},
        {sections({12}), {12}},
        {sections({24}), {8, 16, 24}},
        {sections({8, 16}), {8, 16, 24}},
        {sections({4, 12, 32}), {4, 16, 24, 32, 40, 48}},
        {sections({1}), {1}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(endsOf(sectionPhraseEnds(c.bars)), c.ends) << c.bars.size();
    }
    // With false as the last argument only the second value of a row sets the flag; with true
    // either one does.
    EXPECT_EQ(grooveFillFlags({{true, false}, {false, true}, {false, false}}, false),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(grooveFillFlags({{true, false}, {false, true}, {false, false}}, true),
              (std::vector<bool>{true, true, false}));
}

TEST(ChordToneLookupTest, UnreadSymbolsAreReportedOnceInOrder)
{
    ChordToneLookup lookup;
    // "N.C." has no tones but is a known symbol, so it isn't reported as unread.
    EXPECT_FALSE(lookup.tones("N.C."));
    EXPECT_TRUE(lookup.unreadSymbols().empty());
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(lookup.tones("Xq9"));
    }
    EXPECT_FALSE(lookup.tones("Hmaj"));
    EXPECT_FALSE(lookup.tones("Xq9"));
    EXPECT_EQ(lookup.tones("Dm7")->root, 2);
    // Each unread symbol is listed once, where it first came up, although "Xq9" was asked for 41
    // times; the readable Dm7 is absent.
    EXPECT_EQ(lookup.unreadSymbols(), (std::vector<std::string>{"Xq9", "Hmaj"}));
}

TEST(ChordToneLookupTest, NoteOperations)
{
    // Only the note of pitch class 4 moves, 64 to 65, and the list keeps its order, unsorted as it
    // is.
    EXPECT_EQ(movedPitchClass({64, 60, 67}, 4, 5), (std::vector<int>{65, 60, 67}));
    // From pitch class 11 to 0 the note takes the short way over the octave, 59 to 60, not down to
    // 48.
    EXPECT_EQ(movedPitchClass({59}, 11, 0), (std::vector<int>{60}));
    EXPECT_EQ(shiftedByKeysOctave({60, 64}, 12), (std::vector<int>{72, 76}));
}

TEST(ArrangerTimingTest, SegmentsBeatsLandingsAndMedians)
{
    // The middle segment is empty. Tick 480 has to skip it and find index 2, a tick past the end
    // stays with the last segment, and one before the start finds none.
    const std::vector<ChordSegment> segments{{0, 480, {}}, {480, 480, {}}, {480, 960, {}}};
    const struct {
        std::int64_t tick;
        std::optional<std::size_t> index;
    } lookups[] = {{-1, std::nullopt}, {0, 0}, {479, 0}, {480, 2}, {5000, 2}};
    for (const auto& c : lookups) {
        EXPECT_EQ(segmentIndex(c.tick, segments), c.index) << c.tick;
    }
    EXPECT_EQ(segmentIndex(0, {}), std::nullopt);

    const struct {
        double position;
        double swing;
        std::int64_t tick;
    } beats[] = {{1.5, 0.66, 797}, {1.25, 0.66, 600}, {2, 0.66, 960}, {1.5, 0.5, 720}, {0.5, 0.5, 240}};
    for (const auto& c : beats) {
        EXPECT_EQ(tickOfBeat(0, 480, c.position, c.swing), c.tick) << c.position;
    }

    LibraryFill fill;
    fill.division = 480;
    fill.landing = {DrumHit::struck(240, 49, DrumVoice::crash, 100)};
    // The fill counts 480 to the quarter and the target 960, so tick 240 becomes 480 after 3840.
    // The velocity of 130 is held at 127, and 0.4 below is raised to 1, since a note-on with
    // velocity 0 means note off in MIDI.
    const auto loud = fillLanding(fill, 3840, 960, 1.3);
    ASSERT_EQ(loud.size(), 1U);
    EXPECT_EQ(loud[0].tick, 4320);
    EXPECT_EQ(loud[0].velocity, 127);
    EXPECT_EQ(fillLanding(fill, 3840, 960, 0.004)[0].velocity, 1);
    const struct {
        std::int64_t tick;
        int velocity;
        double scale;
        std::int64_t division;
        std::int64_t placed;
        int placedVelocity;
    } hits[] = {{250, 100, 1.3, 96, 1050, 127}, {0, 1, 0.2, 480, 1000, 1}, {480, 5, 0.5, 960, 1960, 3}};
    for (const auto& c : hits) {
        const auto placed =
            placeFillHit(DrumHit::struck(c.tick, 38, DrumVoice::snare, static_cast<std::uint8_t>(c.velocity)),
                         fill, 1000, c.division, c.scale);
        EXPECT_EQ(placed.tick, c.placed) << c.tick;
        EXPECT_EQ(placed.velocity, c.placedVelocity) << c.tick;
        EXPECT_FALSE(placed.chokeTick);
    }

    const auto snares = [](std::initializer_list<int> velocities) {
        // The quiet kick must not count towards the median.
        std::vector<DrumHit> hits{DrumHit::struck(0, 36, DrumVoice::kick, 20)};
        for (const int v : velocities) {
            hits.push_back(DrumHit::struck(0, 38, DrumVoice::snare, static_cast<std::uint8_t>(v)));
        }
        return hits;
    };
    // No snare at all gives 100. With four the upper of the two middle values is taken: 60, 80,
    // 90, 110 gives 90.
    EXPECT_EQ(snareMedianVelocity(snares({})), 100);
    EXPECT_EQ(snareMedianVelocity(snares({110, 60, 90, 80})), 90);
}

TEST(ChordHumanizerTest, OffsetsVelocitiesAndDraws)
{
    Humanize humanize;
    humanize.strumSeconds = 0.01;
    humanize.topVoiceBoost = 8;
    humanize.innerVoiceCut = 200;
    const ArrangedBar bar{0, Meter::fourFour, {}, 0};
    // The groove lookup returns null, so there is no drummer to follow and the ticks depend on the
    // humanizing alone.
    ChordHumanizer humanizer(humanize, 960, 0, [](const Meter&) { return nullptr; });

    CompingRandom random{CompingRandom::keysSeed};
    // An empty chord still gets a tick, held at 0 or later, but makes no draw: the eight draws
    // counted below start from the seed.
    const auto empty = humanizer.chord({}, 90, -30, bar, random);
    EXPECT_EQ(empty.tick, 0);
    EXPECT_TRUE(empty.offsets.empty());
    EXPECT_EQ(random.state, 2027);

    const auto played = humanizer.chord({60, 64, 67, 72}, 1, 100, bar, random);
    EXPECT_EQ(played.tick, 100);
    // At 960 ticks a second, 0.01 s is 9.6 ticks a note. Each total is rounded by itself, 9.6,
    // 19.2 and 28.8 to 10, 19 and 29; adding up rounded steps would give 20 and 30.
    EXPECT_EQ(played.offsets, (std::vector<std::int64_t>{0, 10, 19, 29}));
    // The cut of 200 would take the inner notes far below zero, so they are held at 1, while the
    // top one gets 1 + 8.
    EXPECT_EQ(played.velocities, (std::vector<std::uint8_t>{1, 1, 1, 9}));

    // Eight draws for four notes; a strum takes the two of one note.
    CompingRandom again{CompingRandom::keysSeed};
    for (int i = 0; i < 8; ++i) {
        again.next();
    }
    EXPECT_EQ(random.state, again.state);
    // A strum before the start of the song is moved to 0, and its two draws are made all the same.
    EXPECT_EQ(humanizer.strumTick(-5, bar, random), 0);
    again.next();
    again.next();
    EXPECT_EQ(random.state, again.state);
}

TEST(ChordHumanizerTest, EachNoteDrawsItsTimingBeforeItsVelocity)
{
    Humanize humanize;
    // With no strum, boost or cut, what remains in the offsets and velocities comes from the draws
    // alone.
    humanize.strumSeconds = 0;
    humanize.strumJitterSeconds = 0.01;
    humanize.velocityJitter = 20;
    humanize.topVoiceBoost = 0;
    humanize.innerVoiceCut = 0;
    const ArrangedBar bar{0, Meter::fourFour, {}, 0};
    ChordHumanizer humanizer(humanize, 1000, 0, [](const Meter&) { return nullptr; });
    CompingRandom random{CompingRandom::keysSeed};
    const auto played = humanizer.chord({60, 64, 67}, 64, 0, bar, random);

    // The draws of the seed, in order: timing, velocity, timing, velocity, …
    CompingRandom draws{CompingRandom::keysSeed};
    std::vector<std::int64_t> offsets;
    std::vector<std::uint8_t> velocities;
    for (int note = 0; note < 3; ++note) {
        const double timing = draws.next();
        const double velocity = draws.next();
        // 0.01 s at 1000 ticks a second is 10 ticks for a full draw; a negative draw is held at 0,
        // so no note comes before its chord.
        offsets.push_back(std::max<std::int64_t>(0, std::llround(timing * 10)));
        velocities.push_back(static_cast<std::uint8_t>(64 + std::round(velocity * 20)));
    }
    EXPECT_EQ(played.offsets, offsets);
    EXPECT_EQ(played.velocities, velocities);
}

TEST(ChordHumanizerTest, FollowsTheDrummerOnlyWhereTheGrooveIsPlayedOften)
{
    const auto& rock = test::styleInputs("rock");
    // The same take is analysed here and returned by the lookup below, so the expected shifts come
    // from what the humanizer sees.
    const GrooveAnalysis analysis = GrooveAnalysis::analyze(rock.take);
    Humanize humanize;
    humanize.followDrummer = 0.7;
    ChordHumanizer humanizer(humanize, 960, 0, [&](const Meter&) { return &rock.take; });
    const ArrangedBar bar{0, Meter::fourFour, {}, 0};
    const auto perSlot = rock.take.division / analysis.slotsPerBeat;
    for (std::size_t slot = 0; slot < analysis.slots.size(); ++slot) {
        CompingRandom random{1};
        const std::int64_t tick = static_cast<std::int64_t>(slot) * perSlot;
        const GrooveAnalysis::Slot& s = analysis.slots[slot];
        // A slot needs at least four hits before its mean offset is followed, and then by 0.7 of
        // it: a mean of 10 ticks would move the strum by 7. With fewer hits it stays on its tick.
        const std::int64_t expected = s.hits > 3 ? tick + std::llround(0.7 * s.meanOffset) : tick;
        EXPECT_EQ(humanizer.strumTick(tick, bar, random), std::max<std::int64_t>(0, expected)) << slot;
    }
    humanize.followDrummer = 0;
    bool asked = false;
    ChordHumanizer still(humanize, 960, 0, [&](const Meter&) {
        asked = true;
        return &rock.take;
    });
    CompingRandom random{1};
    EXPECT_EQ(still.strumTick(17, bar, random), 17);
    // At a strength of 0 the groove isn't even looked up.
    EXPECT_FALSE(asked);
}

} // namespace
} // namespace qv
