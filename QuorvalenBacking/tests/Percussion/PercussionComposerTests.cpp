/*
 * Checks the notes composePercussionPart writes for short songs: how many, on which ticks, with
 * which strokes, velocities and levels. A test fills a PercussionSong with bars, energies and
 * instruments, turns it into a request and filters or counts what comes back. The seed is fixed,
 * so a request repeats exactly, yet humanising may set a note a few ticks off its grid; windows
 * that sort notes into bars therefore open 60 ticks early.
 */
#include "Percussion/PercussionFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using I = PercussionInstrument;
using E = SectionEnergy;
using test::notesOf;
using test::PercussionSong;

// The last two numbers are the pulses in a bar and what 480 ticks are divided by to get one pulse.
// So 3/4 lasts 3 * 480 = 1440 ticks, 6/8 is two dotted-quarter pulses of 480, 960 in all, and 7/8
// is seven pulses of 240, 1680 in all.
const Meter threeFour{3, 4, 3, 1};
const Meter sixEight{6, 8, 2, 1};
const Meter sevenEight{7, 8, 7, 2};

std::vector<std::int64_t> strokesOf(const std::vector<PercussionNote>& notes)
{
    std::vector<std::int64_t> strokes;
    for (const PercussionNote& note : notes) {
        strokes.push_back(note.stroke);
    }
    return strokes;
}

TEST(PercussionComposerTest, SeedZeroStartsTheStreamAtItsFixedState)
{
    // Worked out apart from this code: a rock bar after a one-bar count-in, shaker only, on
    // the SplitMix64 stream from 0xafb9ba40d97359e4.
    PercussionSong song;
    song.bars = {{1920, Meter::fourFour, {}, 0}};
    song.instruments = {I::shaker};
    auto request = song.request("rock", 0.5, 0);
    request.endTick = 3840;
    const auto notes = composePercussionPart(request);
    ASSERT_EQ(notes.size(), 8u);
    // The eighths stand 240 ticks apart, at 1920, 2160 and 2400, so 2398 is the third one played
    // two ticks early. The notes are compared exactly: one draw more or fewer before a note would
    // shift the stream for it and for those after it.
    EXPECT_EQ(notes[0], (PercussionNote{1920, I::shaker, 60, 57, 0}));
    EXPECT_EQ(notes[1], (PercussionNote{2160, I::shaker, 61, 61, 0}));
    EXPECT_EQ(notes[2], (PercussionNote{2398, I::shaker, 60, 52, 0}));
}

TEST(PercussionComposerTest, FunkBarsPlayShakerSixteenthsAndTheCongaGrooveInFourFourOnly)
{
    PercussionSong song;
    song.addBars(2, Meter::fourFour);
    song.addBars(1, threeFour);
    song.instruments = {I::shaker, I::congas};
    song.energies = {{1, E::soft}};
    const auto notes = composePercussionPart(song.request("funk"));
    // Counts one instrument's notes in a bar, with both edges of the window 60 ticks early. Bar 1
    // runs from 1860 to 3780: a downbeat pulled ahead of 1920 still counts, and the last
    // sixteenth, at 3720, stays inside. The last bar has no follower, so the song's end closes it.
    const auto inBar = [&](std::int64_t bar, I instrument) {
        const ArrangedBar& b = song.bars[static_cast<std::size_t>(bar)];
        const auto end = bar + 1 < 3 ? song.bars[static_cast<std::size_t>(bar + 1)].start : song.endTick();
        return std::count_if(notes.begin(), notes.end(), [&](const PercussionNote& n) {
            return n.instrument == instrument && n.tick >= b.start - 60 && n.tick < end - 60;
        });
    };
    EXPECT_EQ(inBar(0, I::shaker), 16);
    EXPECT_EQ(inBar(0, I::congas), 8);
    EXPECT_EQ(inBar(1, I::shaker), 16);
    EXPECT_EQ(inBar(1, I::congas), 0);
    EXPECT_EQ(inBar(2, I::shaker), 12);
    EXPECT_EQ(inBar(2, I::congas), 0);
}

TEST(PercussionComposerTest, OddAndCompoundMetersHaveTheirOwnPatterns)
{
    PercussionSong odd;
    odd.addBars(1, sevenEight);
    const auto seven = composePercussionPart(odd.request("funk"));
    const auto shaker = notesOf(seven, I::shaker);
    EXPECT_EQ(strokesOf(shaker), (std::vector<std::int64_t>{60, 61, 60, 61, 60, 61, 60}));
    EXPECT_NEAR(shaker[0].velocity, 74, 5);
    EXPECT_NEAR(shaker[3].velocity, 56, 5);
    EXPECT_EQ(notesOf(seven, I::congas).size(), 1u);
    EXPECT_EQ(seven.size(), 8u);

    PercussionSong compound;
    compound.addBars(2, sixEight);
    compound.energies = {{0, E::soft}};
    const auto six = composePercussionPart(compound.request("rock"));
    const auto tambourine = notesOf(six, I::tambourine);
    // Two 6/8 bars give a single tambourine note because the first is soft; the assertion also
    // guards the index below.
    ASSERT_EQ(tambourine.size(), 1u);
    // The second dotted quarter of the normal bar.
    EXPECT_NEAR(static_cast<double>(tambourine[0].tick), 960 + 480, 5);
    EXPECT_EQ(notesOf(six, I::shaker).size(), 12u);
}

TEST(PercussionComposerTest, AnInstrumentSwitchedOffTakesNoDraws)
{
    PercussionSong song;
    song.addBars(2, Meter::fourFour);
    song.instruments = {I::shaker, I::congas};
    const auto both = composePercussionPart(song.request("funk"));
    song.instruments = {I::shaker};
    const auto shakerOnly = composePercussionPart(song.request("funk"));
    const auto shakerOfBoth = notesOf(both, I::shaker);
    // std::equal reads as many notes from its second range as the first one holds, so the sizes
    // must match before it runs.
    ASSERT_EQ(shakerOfBoth.size(), shakerOnly.size());
    // The first bar's shaker is written before the congas; the second bar's is humanised
    // from a stream the first bar's congas no longer advanced.
    EXPECT_TRUE(std::equal(shakerOnly.begin(), shakerOnly.begin() + 16, shakerOfBoth.begin()));
    EXPECT_FALSE(std::equal(shakerOnly.begin() + 16, shakerOnly.end(), shakerOfBoth.begin() + 16));
    EXPECT_EQ(composePercussionPart(song.request("funk")), shakerOnly);
}

TEST(PercussionComposerTest, SwingMovesOffBeatsAndSixteenthsAndPointFiveEightIsStraight)
{
    PercussionSong song;
    song.addBars(1, Meter::fourFour);
    song.instruments = {I::shaker};
    // A funk-family style without a kit of its own shakes sixteenths only when straight.
    const auto funkFamily = [&song](double swing) {
        auto request = song.request("neoSoul", swing);
        request.style.family = StyleKind::funk;
        return composePercussionPart(request).size();
    };
    // The limit lies between these two: at 0.58 the bar still gets its 16 sixteenths, at 0.59 it
    // falls back to 8 notes.
    EXPECT_EQ(funkFamily(0.58), 16u);
    EXPECT_EQ(funkFamily(0.59), 8u);
    // The shaker an instrument adds plays swung sixteenths: 0.33 and 0.83 of the beat.
    song.kit = PercussionKit::chaCha;
    const auto swung = composePercussionPart(song.request("chaCha", 0.66));
    const double ticksPerMs = 120.0 * 480 / 60000;
    for (const PercussionNote& note : swung) {
        const double inBeat = static_cast<double>(note.tick % 480) / 480;
        // With swing at 0.66 the sixteenths halve each part of the beat: 0.66 / 2 = 0.33 and 0.66
        // + 0.34 / 2 = 0.83. The distance to 1 is for a note pulled ahead of the next beat, such
        // as tick 478, which lies at 0.996.
        const double nearest = std::min({std::abs(inBeat), std::abs(inBeat - 0.33), std::abs(inBeat - 0.66),
                                         std::abs(inBeat - 0.83), std::abs(inBeat - 1)});
        EXPECT_LE(nearest * 480, 6 * ticksPerMs + 1) << note.tick;
    }
}

TEST(PercussionComposerTest, ExtraInstrumentsPlayTheirOwnPatternsBesideTheKit)
{
    // Cha-cha in 3/4 plays only the eighth-note shaker, which is not in its kit.
    PercussionSong song;
    song.addBars(1, threeFour);
    song.instruments = {I::shaker};
    auto notes = composePercussionPart(song.request("chaCha"));
    // Six eighths from the style's own 3/4 pattern and twelve sixteenths from the shaker as an
    // added instrument.
    EXPECT_EQ(notesOf(notes, I::shaker).size(), 6u + 12u);
    song.instruments = {I::guiro, I::cowbell};
    // Guiro and cowbell belong to the cha-cha kit, which plays neither in 3/4; allowing them is
    // not enough. Choosing the guiro by name gives it a pattern of its own.
    EXPECT_TRUE(composePercussionPart(song.request("chaCha")).empty());
    song.chosen = {I::guiro};
    notes = composePercussionPart(song.request("chaCha"));
    EXPECT_EQ(strokesOf(notes), (std::vector<std::int64_t>{60, 63, 63}));

    // A kit instrument that already sounds never doubles up, even when chosen.
    PercussionSong funk;
    funk.addBars(1, Meter::fourFour);
    funk.instruments = {I::shaker, I::congas, I::cowbell};
    funk.chosen = {I::shaker, I::congas};
    notes = composePercussionPart(funk.request("funk"));
    EXPECT_EQ(notesOf(notes, I::shaker).size(), 16u);
    EXPECT_EQ(notesOf(notes, I::congas).size(), 8u);
    EXPECT_EQ(strokesOf(notesOf(notes, I::cowbell)), (std::vector<std::int64_t>{60, 61, 60, 61}));
}

TEST(PercussionComposerTest, ChaChaAtSoftEnergyDrawsNoGuiroFigure)
{
    PercussionSong song;
    song.addBars(4, Meter::fourFour);
    song.energies = {{0, E::soft}, {1, E::soft}, {2, E::soft}, {3, E::soft}};
    const auto soft = composePercussionPart(song.request("chaCha"));
    EXPECT_TRUE(notesOf(soft, I::guiro).empty());
    EXPECT_TRUE(notesOf(soft, I::cowbell).empty());
    EXPECT_TRUE(notesOf(soft, I::claves).empty());
    song.energies.clear();
    const auto normal = composePercussionPart(song.request("chaCha"));
    // The first bar of the section always plays the long figure.
    const auto guiro = notesOf(normal, I::guiro);
    ASSERT_GE(guiro.size(), 6u);
    EXPECT_EQ(strokesOf({guiro.begin(), guiro.begin() + 6}),
              (std::vector<std::int64_t>{60, 63, 63, 60, 63, 63}));
    // Claves: three-note side, then two-note side.
    const auto claves = notesOf(normal, I::claves);
    EXPECT_EQ(
        std::count_if(claves.begin(), claves.end(), [](const PercussionNote& n) { return n.tick < 1860; }),
        3);
}

TEST(PercussionComposerTest, RichBarsFillTheFourthBarOfEverySection)
{
    PercussionSong song;
    song.addBars(10, Meter::fourFour);
    song.rich = true;
    // Sections begin at bars 0 and 6, so their fourth bars are 3 and 9. Bar 7 is the song's eighth
    // bar but only the second of its section; a count kept from the song's start would put a fill
    // there.
    song.sectionStarts = {0, 6};
    song.instruments = {I::congas};
    const auto notes = composePercussionPart(song.request("funk"));
    // The strokes of a bar's last beat. The window opens 60 ticks before it, so an early stroke on
    // the beat is kept; with only congas allowed, no filter by instrument is needed.
    const auto congasFrom = [&](std::int64_t bar) {
        const std::int64_t start = bar * 1920;
        std::vector<PercussionNote> tail;
        for (const PercussionNote& n : notes) {
            if (n.tick >= start + 3 * 480 - 60 && n.tick < start + 1920) {
                tail.push_back(n);
            }
        }
        return strokesOf(tail);
    };
    const std::vector<std::int64_t> fill{60, 60, 64, 64};
    EXPECT_EQ(congasFrom(3), fill);
    EXPECT_EQ(congasFrom(9), fill);
    EXPECT_NE(congasFrom(2), fill);
    EXPECT_NE(congasFrom(7), fill);

    // Bossa claves alternate and restart at each section.
    PercussionSong bossa;
    bossa.addBars(3, Meter::fourFour);
    bossa.rich = true;
    bossa.sectionStarts = {0, 2};
    bossa.instruments = {I::claves};
    const auto claves = composePercussionPart(bossa.request("bossa"));
    std::vector<std::int64_t> perBar(3, 0);
    for (const PercussionNote& n : claves) {
        // Adding 60 puts a note played just before a bar line into its own bar: tick 1915 gives
        // 1975 / 1920 = 1.
        ++perBar[static_cast<std::size_t>((n.tick + 60) / 1920)];
        EXPECT_NEAR(n.velocity, 62, 5);
    }
    EXPECT_EQ(perBar, (std::vector<std::int64_t>{3, 2, 3}));
}

TEST(PercussionComposerTest, OnlyTheLiftedCongaFiguresCarryALevel)
{
    for (const char* style : {"popBallad", "samba", "reggae", "funk", "bossa", "rock"}) {
        PercussionSong song;
        song.addBars(2, Meter::fourFour);
        // In popBallad, samba and reggae the congas join the kit only when the bars are rich, so a
        // sober song would show no level there.
        song.rich = true;
        const auto notes = composePercussionPart(song.request(style));
        const bool lifted = std::string_view(style) == "popBallad" || std::string_view(style) == "samba"
                            || std::string_view(style) == "reggae";
        EXPECT_EQ(
            std::any_of(notes.begin(), notes.end(), [](const PercussionNote& n) { return n.level == 4; }),
            lifted)
            << style;
        for (const PercussionNote& n : notes) {
            EXPECT_TRUE(n.level == 0 || n.instrument == I::congas) << style;
        }
    }
}

TEST(PercussionComposerTest, SilentBarsStillCountInTheirSection)
{
    PercussionSong song;
    song.addBars(4, Meter::fourFour);
    song.rich = true;
    // Only bar 3 sounds. It still closes with the fill because it is fourth in its section; if
    // silent bars were skipped in the count, it would be the first.
    song.silentBars = {0, 1, 2};
    song.instruments = {I::congas};
    const auto notes = composePercussionPart(song.request("funk"));
    ASSERT_FALSE(notes.empty());
    EXPECT_GE(notes.front().tick, 3 * 1920 - 60);
    EXPECT_EQ(strokesOf({notes.end() - 4, notes.end()}), (std::vector<std::int64_t>{60, 60, 64, 64}));
}

TEST(PercussionComposerTest, HumanisingKeepsNotesInTheirBarAndAboveTickZero)
{
    PercussionSong song;
    song.addBars(1, Meter::fourFour);
    song.instruments = {I::shaker};
    // Seed 2 pulls the downbeat ahead: after a count-in it lands early, in the first bar it
    // stays in the part at tick 0.
    auto late = song;
    // The copy differs only in its bar's start, which leaves a bar of empty time for the early
    // note to fall into.
    late.bars[0].start = 1920;
    auto request = late.request("rock", 0.5, 2);
    request.endTick = 3840;
    ASSERT_LT(composePercussionPart(request).front().tick, 1920);
    // The same seed without that room: the tick is held at 0 rather than going negative.
    EXPECT_EQ(composePercussionPart(song.request("rock", 0.5, 2)).front().tick, 0);
    // A bar cut short by the song's end loses the notes that would sound at or after it.
    request = song.request("rock");
    request.endTick = 3 * 480;
    const auto cut = composePercussionPart(request);
    ASSERT_FALSE(cut.empty());
    EXPECT_LT(cut.back().tick, 3 * 480);
    // The eighths at 0, 240 and so on to 1200 are the six that fit before tick 1440.
    EXPECT_LE(cut.size(), 6u);
    // Unanswered questions leave the part silent.
    request.queries = {};
    EXPECT_TRUE(composePercussionPart(request).empty());
}

} // namespace
} // namespace qv
