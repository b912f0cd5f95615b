/*
 * Checks the recorded MIDI takes in the resource folder against a table of what each one must
 * hold. One test parses all .mid files found on disk. The next reads each listed take through
 * DrumPerformance::fromMIDI and GrooveAnalysis and compares bars, ending, grid, feel and closing
 * fill with its table row. The last looks at the hi-hat voices of three takes. A new take
 * therefore needs its row here, with values that fit the file.
 */
#include "QuorvalenBacking/Drums/GrooveAnalysis.h"

#include "Drums/DrumResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

using test::backingResources;
using test::takeFile;

// How far the composer's humaniser and feels may move a hit off the grid, at 480 ticks a
// beat: 10 ticks at random and 20 of feel (tools/compose-drum-takes.py).
constexpr std::int64_t humaniserRange = 30;

// What one take must turn out to be: bars, beatsPerBar and ending go straight into fromMIDI, while
// swung picks the grid the analysis must report, 3 slots a beat or 4.
struct TakeEntry {
    const char* name;
    std::int64_t bars;
    std::int64_t beatsPerBar;
    bool ending;
    bool swung;
};

// Every take a style, a drum version, the waltz or a take variant plays, with the bars the
// file must hold (the skipped first bars included).
const TakeEntry takes[] = {
    {"ROCK110 2", 16, 4, false, false},
    {"Blues120", 16, 4, false, true},
    {"FUNK120", 16, 4, false, false},
    {"Bossa160", 16, 4, false, false},
    {"Jazz160", 16, 4, false, true},
    {"disco118", 16, 4, true, false},
    {"soul motown110", 16, 4, true, false},
    {"soul motown", 8, 4, true, false},
    {"pop ballade72", 12, 4, true, false},
    {"neo soul 80", 8, 4, true, false},
    {"hip hop90", 8, 4, true, false},
    {"punk 180", 12, 4, false, false},
    {"metal 100", 8, 4, true, false},
    {"metal double140", 8, 4, false, false},
    {"chacha120", 12, 4, false, false},
    {"train beat200", 16, 4, true, false},
    {"reggae one drop75", 8, 4, false, true},
    {"reggae steppers80", 8, 4, true, true},
    {"samba100", 8, 4, true, false},
    {"two feel140", 16, 4, true, true},
    {"swing rapide240", 16, 4, true, true},
    {"balade balais65", 12, 4, true, true},
    {"even 8 100", 8, 4, true, false},
    {"valse150", 16, 3, true, true},
    {"variantes/rock-1", 8, 4, false, false},
    {"variantes/rock-2", 8, 4, false, false},
    {"variantes/rock-3", 8, 4, false, false},
    {"variantes/rock-4", 2, 4, false, false},
    {"variantes/rock-5", 8, 4, false, false},
    {"variantes/rock-6", 12, 4, false, false},
    {"variantes/rock-7", 8, 4, false, false},
    {"variantes/rock-8", 8, 4, false, false},
    {"variantes/funk-02", 8, 4, false, false},
    {"variantes/funk-04", 8, 4, false, false},
    {"variantes/funk-05", 16, 4, false, false},
    {"variantes/funk-06", 8, 4, false, false},
    {"variantes/funk-10", 8, 4, false, false},
    {"variantes/funk-11", 8, 4, false, false},
    {"variantes/funk-12", 8, 4, false, false},
    {"variantes/funk-13", 8, 4, false, false},
    {"variantes/metal-2", 8, 4, false, false},
    {"variantes/metal-3", 8, 4, false, false},
    {"variantes/soul-2", 4, 4, false, false},
    {"variantes/soul-3", 8, 4, false, false},
    {"variantes/soul-4", 8, 4, false, false},
};

// Distance in ticks to the nearer of two grids, sixteenths (120) and eighth triplets (160). Tick
// 350 is 10 from 360 and 30 from 320, so it gives 10. Expects a tick of zero or more, since %
// keeps the sign.
std::int64_t offGrid(std::int64_t tick)
{
    const auto distance = [tick](std::int64_t step) {
        const std::int64_t r = tick % step;
        return std::min(r, step - r);
    };
    // Both steps divide a 480-tick beat, so the tick need not first be reduced to its place in the
    // beat or bar.
    return std::min(distance(120), distance(160));
}

TEST(DrumTakeResourcesTest, EveryFileIsAStandardMIDIFile)
{
    // Counting the files keeps an empty folder from passing. The folder may hold more files than
    // the table has rows, hence the "at least" below.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(backingResources())) {
        if (entry.path().extension() != ".mid") {
            continue;
        }
        ++files;
        const auto parsed = StandardMIDIFile::parse(test::fileBytes(entry.path()));
        ASSERT_TRUE(std::holds_alternative<StandardMIDIFile>(parsed)) << entry.path();
        // The steps of 120 and 160 in offGrid are sixteenths and triplets only at this division.
        EXPECT_EQ(std::get<StandardMIDIFile>(parsed).division, 480) << entry.path();
    }
    EXPECT_GE(files, static_cast<int>(std::size(takes)));
}

TEST(DrumTakeResourcesTest, EveryTakeLoopsItsGrooveOnTheDrumMap)
{
    for (const TakeEntry& take : takes) {
        const StandardMIDIFile file = takeFile(take.name);
        // takeFile gives back an empty file when it cannot read one, so a misspelt name stops here
        // instead of failing in every later check.
        ASSERT_FALSE(file.events.empty()) << take.name;
        const DrumPerformance performance =
            DrumPerformance::fromMIDI(file, take.bars, take.beatsPerBar, take.ending);
        EXPECT_TRUE(performance.unmapped.empty()) << take.name;
        EXPECT_EQ(performance.beyondLoop, 0) << take.name;
        // The comparison works both ways: a take with an ending needs a crash in it, and a take
        // without one must show none.
        EXPECT_EQ(std::any_of(performance.ending.begin(), performance.ending.end(),
                              [](const DrumHit& hit) { return hit.voice == DrumVoice::crash; }),
                  take.ending)
            << take.name << ": an ending lands on a crash";
        // Integer division puts a hit in the bar where its tick falls, so at 1920 ticks a bar an
        // early downbeat at 1919 counts for bar 0, not bar 1.
        for (std::int64_t bar = 0; bar < take.bars; ++bar) {
            EXPECT_TRUE(
                std::any_of(performance.hits.begin(), performance.hits.end(),
                            [&](const DrumHit& hit) { return hit.tick / performance.ticksPerBar() == bar; }))
                << take.name << " bar " << bar << " is silent";
        }
        for (const DrumHit& hit : performance.hits) {
            EXPECT_LE(offGrid(hit.tick), humaniserRange) << take.name << " at " << hit.tick;
            EXPECT_GE(hit.velocity, 1) << take.name;
            EXPECT_LE(hit.velocity, 127) << take.name;
        }
        const GrooveAnalysis analysis = GrooveAnalysis::analyze(performance);
        EXPECT_EQ(analysis.slotsPerBeat, take.swung ? 3 : 4) << take.name;
        // Bars count from 0, so a 16-bar take needs 15 among its fill bars; other fill bars are
        // allowed.
        EXPECT_TRUE(std::find(analysis.fillBars.begin(), analysis.fillBars.end(), take.bars - 1)
                    != analysis.fillBars.end())
            << take.name << ": the loop's last bar leads back in with a fill";
    }
}

TEST(DrumTakeResourcesTest, OpenHiHatsFollowTheFootPedal)
{
    // The ending flag is false even for disco118, whose row has an ending, because this test looks
    // only at the hits of the loop.
    for (const char* name : {"disco118", "FUNK120", "ROCK110 2"}) {
        const DrumPerformance performance = DrumPerformance::fromMIDI(takeFile(name), 16, 4, false);
        const auto count = [&](DrumVoice voice) {
            return std::count_if(performance.hits.begin(), performance.hits.end(),
                                 [voice](const DrumHit& hit) { return hit.voice == voice; });
        };
        EXPECT_GT(count(DrumVoice::hatOpen) + count(DrumVoice::hatSemi), 0) << name;
        EXPECT_GT(count(DrumVoice::hatClosed), 0) << name;
    }
}

} // namespace
} // namespace qv
