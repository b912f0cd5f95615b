/*
 * Guards the percussion of every built-in style against unintended change. everyStyleCase makes
 * four requests per style, sober and rich, straight and swung, over the song from fixtureSong. One
 * test reduces each part to a hash and compares it with stored lines; the other checks rules that
 * hold whatever the notes are: order, range, allowed instruments and distance from the grid. The
 * order of the cases matters, because lines are matched by position.
 */
#include "QuorvalenBacking/Catalogue/StyleCatalogue.h"

#include "Percussion/PercussionFixtures.h"
#include "ReferenceLines.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <sstream>

namespace qv {
namespace {

// Every style's percussion over a fixture chart (sections at three energies, then a 3/4,
// a 6/8 and a 7/8 bar), sober and rich, straight and swung, must stay what it was when the
// references were made. A line holds the case, a 64-bit hash of every field of every note
// and the number of notes. QV_WRITE_REFERENCE_PERCUSSION=1 remakes the references.

const std::filesystem::path percussionReferencePath =
    std::filesystem::path(QV_TEST_DATA_DIR) / "PercussionReferences.txt";

// 64-bit FNV-1a over the five fields of each note, fed lowest byte first by shifting, so the
// machine's byte order plays no part. The order of notes and fields counts, and so does the number
// behind each instrument: renumbering the enumerators would change the hashes though the music
// stayed the same.
std::uint64_t percussionHash(const std::vector<PercussionNote>& notes)
{
    std::uint64_t h = 14695981039346656037ULL;
    const auto add = [&h](std::uint64_t value) {
        for (int b = 0; b < 8; ++b) {
            h = (h ^ ((value >> (8 * b)) & 0xFF)) * 1099511628211ULL;
        }
    };
    for (const PercussionNote& note : notes) {
        add(static_cast<std::uint64_t>(note.tick));
        add(static_cast<std::uint64_t>(note.instrument));
        add(static_cast<std::uint64_t>(note.stroke));
        add(note.velocity);
        // The exact bits are hashed, so even a rounding difference in the level shows.
        add(std::bit_cast<std::uint64_t>(note.level));
    }
    return h;
}

test::PercussionSong fixtureSong(const BackingStyle& style, bool rich)
{
    test::PercussionSong song;
    song.addBars(8, Meter::fourFour);
    song.addBars(4, Meter::fourFour);
    song.addBars(2, Meter::fourFour);
    song.addBars(1, Meter{3, 4, 3, 1});
    song.addBars(1, Meter{6, 8, 2, 1});
    song.addBars(1, Meter{7, 8, 7, 2});
    // The last three bars carry on the section from bar 12 and, having no energy of their own,
    // play at normal.
    song.sectionStarts = {0, 8, 12};
    for (std::int64_t bar = 8; bar < 12; ++bar) {
        song.energies[bar] = SectionEnergy::full;
    }
    song.energies[12] = song.energies[13] = SectionEnergy::soft;
    song.rich = rich;
    song.instruments = stylePercussionInstruments(style, rich);
    // The user adds the cowbell beyond the kit and asks for the congas by name.
    if (allowsPercussion(style)) {
        song.instruments.insert(PercussionInstrument::cowbell);
    }
    // The congas are chosen even where the sober set lacks them; the range test then shows that
    // choosing does not override what is allowed.
    song.chosen = {PercussionInstrument::cowbell, PercussionInstrument::congas};
    return song;
}

struct PercussionCase {
    std::string name;
    test::PercussionSong song;
    PercussionRequest request;
};

std::vector<PercussionCase> everyStyleCase()
{
    std::vector<PercussionCase> cases;
    for (const StyleEntry& entry : builtInStyles()) {
        BackingStyle style;
        style.id = std::string(entry.id);
        style.kind = styleKindNamed(entry.id);
        for (const bool rich : {false, true}) {
            for (const double swing : {0.5, 0.66}) {
                const test::PercussionSong song = fixtureSong(style, rich);
                std::ostringstream name;
                name << entry.id << (rich ? " rich" : " sober") << (swing > 0.5 ? " swung" : " straight");
                PercussionRequest request = song.request(style.id, swing, 2027);
                // Humanising is in milliseconds, so the tempo decides how many ticks it moves a
                // note.
                request.tempo = entry.nativeTempo;
                cases.push_back({name.str(), song, request});
            }
        }
    }
    return cases;
}

TEST(PercussionReferenceTest, EveryStylesPartStaysAsItWas)
{
    std::vector<std::string> lines;
    for (const PercussionCase& c : everyStyleCase()) {
        const auto notes = composePercussionPart(c.request);
        std::ostringstream line;
        line << c.name << '\t' << std::hex << percussionHash(notes) << std::dec << '\t' << notes.size();
        lines.push_back(line.str());
    }
    test::expectReferenceLines(lines, percussionReferencePath, "QV_WRITE_REFERENCE_PERCUSSION");
}

TEST(PercussionReferenceTest, EveryStylesPartStaysInItsBarsAndRanges)
{
    for (const PercussionCase& c : everyStyleCase()) {
        const auto notes = composePercussionPart(c.request);
        EXPECT_EQ(notes.empty(), !allowsPercussion(c.request.style)) << c.name;
        EXPECT_TRUE(
            std::is_sorted(notes.begin(), notes.end(),
                           [](const PercussionNote& a, const PercussionNote& b) { return a.tick < b.tick; }))
            << c.name;
        const double ticksPerMs = c.request.tempo * 480 / 60000;
        for (const PercussionNote& note : notes) {
            ASSERT_LT(note.tick, c.request.endTick) << c.name;
            ASSERT_GE(note.tick, 0) << c.name;
            ASSERT_GE(note.velocity, 12) << c.name;
            ASSERT_LE(note.velocity, 127) << c.name;
            ASSERT_TRUE(c.song.instruments.contains(note.instrument)) << c.name;
            // On the bar's grid of sixteenths, triplets or the swing, within the humaniser's ±4 ms
            // and the shaker's 2 ms lag.
            const auto bar =
                std::upper_bound(c.request.bars.begin(), c.request.bars.end(), note.tick + 60,
                                 [](std::int64_t t, const ArrangedBar& b) { return t < b.start; });
            // The bar found is the first to start after the tick plus 60, so its predecessor owns
            // the note, even one played just ahead of its bar line. There is always a predecessor:
            // the first bar starts at 0 and the tick is not negative.
            const ArrangedBar& owner = *std::prev(bar);
            const double pulse = 480.0 / static_cast<double>(owner.meter.pulseDivisor);
            // Adding 1 keeps the remainder positive for an early note: 3 ticks ahead of a 480-tick
            // pulse gives 0.99375, near the grid's 1.0 rather than below 0.
            const double inPulse = std::fmod(static_cast<double>(note.tick - owner.start) / pulse + 1, 1.0);
            double nearest = 1;
            const double swing = c.request.swing;
            for (const double grid : {0.0, 0.25, 0.5, 0.75, 1.0, 1.0 / 3, 2.0 / 3, swing, swing * 0.5,
                                      swing + (1 - swing) * 0.5}) {
                nearest = std::min(nearest, std::abs(inPulse - grid));
            }
            EXPECT_LE(nearest * pulse, 6 * ticksPerMs + 1) << c.name << " at " << note.tick;
        }
    }
}

} // namespace
} // namespace qv
