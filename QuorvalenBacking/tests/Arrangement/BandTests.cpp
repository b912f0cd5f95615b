/*
 * Builds a small band for each built-in style and checks that its bass and drums stay in range, in
 * time and in harmony. bandOf loops the style's drum take under a chart and fills a
 * BassPartRequest; bassPart then writes the line and bassFollowingDrums moves it to that drummer.
 * The test examines the finished bass line and the looped hits separately, with tolerances scaled
 * to the take's division and the style's tempo.
 */
#include "QuorvalenBacking/Arrangement/BassPart.h"
#include "QuorvalenBacking/Catalogue/StyleCatalogue.h"
#include "QuorvalenBacking/Drums/DrumTakeFitting.h"
#include "QuorvalenBacking/Drums/GrooveAnalysis.h"

#include "Bass/BassTestSupport.h"
#include "Drums/DrumResources.h"
#include "Drums/StyleFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// Every style's bass and drums together over fixture charts: the style's own take looped
// under the chart, the bass line written, shaped and locked to that drummer.

struct BandChart {
    // Each bar is a list of chord symbols with their lengths in quarter notes. bandOf gives the
    // bars a 4/4 meter, so the lengths in one bar must add up to 4.
    const char* name;
    std::vector<std::vector<std::pair<std::string, std::int64_t>>> bars;
};

// Both charts have an even number of bars, 8 and 12, because bandOf splits a chart into two equal
// halves.
std::vector<BandChart> bandCharts()
{
    return {{"changes",
             {{{"C", 4}},
              {{"Am", 2}, {"F", 2}},
              {{"Dm7", 2}, {"G7", 2}},
              {{"C", 4}},
              {{"F", 4}},
              {{"Fm6", 4}},
              {{"C/E", 2}, {"A7", 2}},
              {{"Dm7", 2}, {"G7", 2}}}},
            {"minor blues",
             {{{"Cm7", 4}},
              {{"Fm7", 4}},
              {{"Cm7", 4}},
              {{"Cm7", 4}},
              {{"Fm7", 4}},
              {{"Fm7", 4}},
              {{"Cm7", 4}},
              {{"Cm7", 4}},
              {{"Ab7", 4}},
              {{"G7", 4}},
              {{"Cm7", 2}, {"G7", 2}},
              {{"Cm7", 4}}}}};
}

struct Band {
    BassPartRequest request;
    DrumPerformance take;
    std::vector<DrumHit> drums;
};

/// The chart as the arranger lays it out, in the take's division: two sections, the drum loop
/// repeated under every bar and cut at the song's end.
Band bandOf(const BandChart& chart, const BackingStyle& style, double tempo)
{
    Band band;
    band.take = DrumPerformance::fromMIDI(test::takeFile(style.take), style.takeFirstBar + style.takeBars, 4,
                                          style.takeEnding);
    if (style.takeDerivation) {
        // The derivation has to come before the division, loop length and offbeat are read below,
        // since all of them must describe the take that is really played.
        band.take = derive(band.take, *style.takeDerivation);
    }
    const std::int64_t division = band.take.division;
    BassPartRequest& request = band.request;
    request.style = style;
    request.arrangement.division = division;
    std::int64_t tick = 0;
    const std::size_t count = chart.bars.size();
    for (std::size_t i = 0; i < count; ++i) {
        request.bars.push_back({tick, Meter::fourFour, {}, static_cast<std::int64_t>(i)});
        // A label stands on the first bar and on the bar where the second half begins: bars 0 and
        // 4 of the eight-bar chart.
        request.labelled.push_back(i == 0 || i == count / 2);
        // The place counts bars from the start of its own half, so bar 5 of eight is number 1 of
        // the chorus. The last flag is set on the final verse bar, bar 3 here.
        request.places.push_back({i < count / 2 ? SectionRole::verse : SectionRole::chorus,
                                  static_cast<std::int64_t>(i % (count / 2)), i + 1 == count / 2});
        for (const auto& [symbol, beats] : chart.bars[i]) {
            request.timeline.push_back({tick, tick + beats * division, ChordTones::make(symbol)});
            tick += beats * division;
        }
    }
    request.arrangement.endTick = tick;
    // The take may have bars ahead of the groove. They are skipped by starting at takeFirstBar,
    // and their length is taken off the loop as well.
    const std::int64_t loopStart = style.takeFirstBar * band.take.ticksPerBar();
    const std::int64_t loopTicks = band.take.loopTicks() - loopStart;
    // The test for a positive loop length is what ends the loop for an empty take: with a length
    // of zero, pass * loopTicks would stay at 0, below the song's end.
    for (std::int64_t pass = 0; pass * loopTicks < tick && loopTicks > 0; ++pass) {
        for (const DrumHit& hit : band.take.hits) {
            // With a loop of 3840 ticks starting at 0, a hit at 480 lands on 480 + 2 * 3840 = 8160
            // in the third pass.
            const std::int64_t at = hit.tick - loopStart + pass * loopTicks;
            if (hit.tick >= loopStart && at < tick) {
                band.drums.push_back(hit.rebuiltAt(at));
            }
        }
    }
    request.offbeatMedian = GrooveAnalysis::analyze(band.take).offbeatMedian;
    request.options.humanize.bassist = true;
    request.options.bassVersion = 1;
    request.drummer.hits = band.drums;
    request.drummer.performances = {band.take};
    request.drummer.tempo = tempo;
    return band;
}

/// Ticks from the nearest sixteenth or eighth-note triplet of the beat.
double offGrid(std::int64_t tick, std::int64_t division)
{
    const double beat = static_cast<double>(division);
    const double inBeat = std::fmod(static_cast<double>(tick), beat);
    double nearest = beat;
    for (const double grid : {0.0, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1.0}) {
        nearest = std::min(nearest, std::abs(inBeat - grid * beat));
    }
    return nearest;
}

TEST(BandTest, BassAndDrumsPlayTogetherInEveryStyle)
{
    for (const BackingStyle& style : test::builtInStyleFixtures()) {
        const StyleEntry* entry = builtInStyle(style.id);
        // The entry supplies the tempo, so a style without one stops the test here instead of
        // dereferencing null.
        ASSERT_NE(entry, nullptr) << style.id;
        for (const BandChart& chart : bandCharts()) {
            SCOPED_TRACE(style.id + " over " + chart.name);
            const Band band = bandOf(chart, style, entry->nativeTempo);
            ASSERT_FALSE(band.take.hits.empty());
            const std::int64_t division = band.take.division;
            const std::int64_t end = band.request.arrangement.endTick;
            const auto line = bassFollowingDrums(bassPart(band.request), band.request);
            // The search for the nearest note below dereferences its result, which needs at least
            // one note in the line.
            ASSERT_FALSE(line.empty());
            for (std::size_t k = 0; k < line.size(); ++k) {
                const NoteEvent& note = line[k];
                EXPECT_GE(note.velocity, 1);
                EXPECT_LE(note.velocity, 127);
                EXPECT_GE(note.tick, 0);
                EXPECT_GT(note.duration, 0);
                EXPECT_LE(note.tick + note.duration, end) << "note " << k << " sounds past the end";
                if (k + 1 < line.size()) {
                    // The bass is a single voice: a note may end exactly where the next begins but
                    // not later.
                    EXPECT_LE(note.tick + note.duration, line[k + 1].tick) << "note " << k << " overlaps";
                }
            }
            // The bassist may move a note by the drummer's feel and a few milliseconds; the
            // note nearest a chord's first beat is a tone of that chord.
            const double ticksPerSecond = entry->nativeTempo * static_cast<double>(division) / 60;
            // At 120 beats a minute and a division of 480 there are 960 ticks a second, so 40 ms
            // is 38 ticks; a sixteenth of a beat adds 30, for a reach of 68.
            const auto reach = static_cast<std::int64_t>(0.04 * ticksPerSecond) + division / 16;
            for (const ChordSegment& segment : band.request.timeline) {
                const auto nearest =
                    std::min_element(line.begin(), line.end(), [&](const NoteEvent& a, const NoteEvent& b) {
                        return std::llabs(a.tick - segment.start) < std::llabs(b.tick - segment.start);
                    });
                // Segments without a readable chord, or with no note within reach of their start,
                // are passed over: the bass may rest or hold there.
                if (segment.tones && std::llabs(nearest->tick - segment.start) <= reach) {
                    EXPECT_TRUE(test::isChordTone(*segment.tones, nearest->midi))
                        << segment.tones->symbol << " at " << segment.start << " plays " << nearest->midi;
                }
            }
            // The drum take's feel and humaniser move a hit at most 30 ticks at 480 per quarter.
            const double drumReach = 30.0 * static_cast<double>(division) / 480;
            for (const DrumHit& hit : band.drums) {
                EXPECT_GE(hit.velocity, 1);
                EXPECT_LE(hit.velocity, 127);
                // The end is exclusive for drum hits because bandOf drops those that would fall on
                // or after it.
                EXPECT_LT(hit.tick, end);
                EXPECT_LE(offGrid(hit.tick, division), drumReach) << "hit at " << hit.tick;
            }
        }
    }
}

} // namespace
} // namespace qv
