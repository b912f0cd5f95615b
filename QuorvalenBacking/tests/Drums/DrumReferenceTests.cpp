#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Drums/DrumFill.h"
#include "QuorvalenBacking/Drums/DrumPolyphony.h"
#include "QuorvalenBacking/Drums/DrumTakeFitting.h"
#include "QuorvalenBacking/Drums/GrooveDerivation.h"

#include "Drums/DrumResources.h"
#include "ReferenceLines.h"
#include "StyleFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <map>
#include <sstream>

namespace qv {
namespace {

// Every take a style plays, read, derived for every meter and feel, given a fill bar and
// played once through the chokes and the polyphony, must stay what it was when the
// references were made: a reference changes only on purpose. A reference line holds the
// case's name, a 64-bit hash of every field of every hit and the number of hits. To remake
// the references from the code as it is, run this test with QV_WRITE_REFERENCE_DRUMS=1.

const std::filesystem::path referencePath =
    std::filesystem::path(QV_TEST_DATA_DIR) / "DrumPerformanceReferences.txt";

std::uint64_t hashOf(const std::vector<DrumHit>& hits)
{
    std::uint64_t h = 14695981039346656037ULL;
    const auto add = [&h](std::uint64_t value) {
        for (int b = 0; b < 8; ++b) {
            h = (h ^ ((value >> (8 * b)) & 0xFF)) * 1099511628211ULL;
        }
    };
    for (const DrumHit& hit : hits) {
        add(static_cast<std::uint64_t>(hit.tick));
        add(hit.note);
        add(static_cast<std::uint64_t>(hit.voice));
        add(hit.velocity);
        add(static_cast<std::uint64_t>(hit.chokeTick.value_or(-1)));
        add(std::bit_cast<std::uint64_t>(hit.chokeFade));
    }
    return h;
}

std::string line(const std::string& name, const std::vector<DrumHit>& hits)
{
    std::ostringstream text;
    text << name << '\t' << std::hex << hashOf(hits) << std::dec << '\t' << hits.size();
    return text.str();
}

/// The played-through drum list of a performance: its loop twice and its ending, as the
/// arranger lays a song out, with the hi-hat chokes and the polyphony over it.
std::vector<DrumHit> playedTwice(const DrumPerformance& performance)
{
    std::vector<DrumHit> song;
    for (std::int64_t pass = 0; pass < 2; ++pass) {
        for (const DrumHit& hit : performance.hits) {
            song.push_back(hit.rebuiltAt(hit.tick + pass * performance.loopTicks()));
        }
    }
    for (const DrumHit& hit : performance.ending) {
        song.push_back(hit.rebuiltAt(hit.tick + 2 * performance.loopTicks()));
    }
    DrumHit::applyHiHatChokes(song, 0, true);
    DrumPolyphony::apply(song);
    return song;
}

struct Played {
    std::string name;
    DrumVersion version;
};

std::vector<Played> everyTake()
{
    std::vector<Played> played;
    // The styles with a single take of their own, by name.
    std::map<std::string, DrumVersion> singleTakes;
    for (const BackingStyle& style : test::builtInStyleFixtures()) {
        if (drumVersions(style.id).empty()) {
            DrumVersion version;
            version.take = style.take;
            version.takeBars = style.takeBars;
            version.takeEnding = style.takeEnding;
            singleTakes[style.id] = version;
        }
    }
    for (const auto& [style, version] : singleTakes) {
        played.push_back({style, version});
    }
    for (const char* style : {"jazz", "rock", "reggae", "metal", "soul", "popBallad", "neoSoul", "hipHop",
                              "trainBeat", "chaCha", "punk"}) {
        for (const DrumVersion& version : drumVersions(style)) {
            played.push_back({std::string(style) + "." + version.id, version});
        }
    }
    return played;
}

std::vector<std::string> referenceLines()
{
    std::vector<std::string> lines;
    const Meter meters[] = {Meter::threeFour,  Meter::fiveFour,   Meter::sevenEight, Meter::twelveEight,
                            Meter::sixEight,   Meter{9, 8, 3, 1}, Meter{7, 4, 7, 1}, Meter{6, 4, 6, 1},
                            Meter{2, 4, 2, 1}, Meter{2, 2, 4, 1}};
    for (const auto& [name, version] : everyTake()) {
        DrumPerformance take = DrumPerformance::fromMIDI(
            test::takeFile(version.take), version.firstBar + version.takeBars, 4, version.takeEnding);
        if (version.derivation) {
            take = derive(take, *version.derivation);
        }
        lines.push_back(line(name, take.hits));
        lines.push_back(line(name + " played", playedTwice(take)));
        lines.push_back(line(name + " fill bar", DrumFill::addingFillBar(take).hits));
        lines.push_back(line(name + " half", GrooveDerivation::halfTime(take).hits));
        lines.push_back(line(name + " double", GrooveDerivation::doubleTime(take).hits));
        for (const Meter& meter : meters) {
            lines.push_back(line(name + " " + meter.description(),
                                 GrooveDerivation::forMeter(take, nullptr, meter)->hits));
        }
    }
    const DrumPerformance waltz = waltzPerformance(*waltzVersion("jazz"), test::takeFile("valse150"));
    lines.push_back(line("jazz.waltz played", playedTwice(waltz)));
    return lines;
}

TEST(DrumReferenceTest, EveryTakesGroovesStayAsTheyWere)
{
    test::expectReferenceLines(referenceLines(), referencePath, "QV_WRITE_REFERENCE_DRUMS");
}

TEST(DrumReferenceTest, DerivedGroovesStayInTheirLoopOnTheGrid)
{
    const Meter meters[] = {Meter::fourFour,   Meter::threeFour,  Meter::fiveFour,  Meter::sevenEight,
                            Meter{7, 4, 7, 1}, Meter{6, 4, 6, 1}, Meter{2, 4, 2, 1}};
    for (const auto& [name, version] : everyTake()) {
        const DrumPerformance take = DrumPerformance::fromMIDI(
            test::takeFile(version.take), version.firstBar + version.takeBars, 4, version.takeEnding);
        for (const Meter& meter : meters) {
            for (const DrumPerformance& groove :
                 {*GrooveDerivation::forMeter(take, nullptr, meter), GrooveDerivation::halfTime(take)}) {
                for (const DrumHit& hit : groove.hits) {
                    ASSERT_GE(hit.tick, 0) << name << " " << meter.description();
                    ASSERT_LT(hit.tick, groove.loopTicks()) << name << " " << meter.description();
                    const std::int64_t inBar = hit.tick % groove.ticksPerBar();
                    const std::int64_t sixteenth = inBar % 120;
                    const std::int64_t triplet = inBar % 160;
                    EXPECT_LE(std::min({sixteenth, 120 - sixteenth, triplet, 160 - triplet}), 30)
                        << name << " " << meter.description() << " at " << hit.tick;
                    EXPECT_GE(hit.velocity, 1);
                    EXPECT_LE(hit.velocity, 127);
                }
            }
        }
    }
}

} // namespace
} // namespace qv
