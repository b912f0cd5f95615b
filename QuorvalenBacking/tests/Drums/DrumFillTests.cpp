/*
 * Covers both sources of drum fills: recorded ones read from MIDI files and a generated bar
 * appended to a take. LibraryFill::fromMIDI splits a file at its crash into a roll and a landing,
 * DrumFillLibrary picks among the short and long fills, and DrumFillLibraryCache loads a family's
 * folder and remembers it. DrumFill::addingFillBar writes a new last bar from the groove when the
 * take has no fill of its own. The cache test writes real files under the test output folder, so
 * its steps depend on their order.
 */
#include "QuorvalenBacking/Drums/DrumFill.h"
#include "QuorvalenBacking/Drums/DrumFillLibrary.h"
#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include "Drums/DrumFixtures.h"
#include "Drums/DrumResources.h"
#include "Midi/MidiBytes.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qv {
namespace {

using test::drumLoop;
using test::ticksOf;
using V = DrumVoice;

StandardMIDIFile fillFile(std::vector<std::pair<std::int64_t, std::uint8_t>> notes,
                          std::uint8_t velocity = 100)
{
    StandardMIDIFile file{0, 480, {}};
    for (const auto& [tick, note] : notes) {
        // 0x99 is a note-on on MIDI channel 10, the usual drum channel.
        file.events.push_back({tick, 0x99, note, velocity});
    }
    return file;
}

TEST(LibraryFillTest, CutsTheRollFromItsLanding)
{
    struct Case {
        const char* name;
        std::int64_t crash;
        std::int64_t beats;
    };
    // The length is fitted to two or four beats, not read off exactly. A crash at 959, one tick
    // short of two beats, gives 2, and one at 1440, three beats in, gives 4.
    for (const auto& [name, crash, beats] : {Case{"2-beat", 959, 2}, Case{"4-beat", 1440, 4}}) {
        const auto fill = LibraryFill::fromMIDI(fillFile({{0, 38}, {crash, 49}}), "f.mid");
        ASSERT_TRUE(fill.has_value()) << name;
        EXPECT_EQ(fill->beats, beats) << name;
    }
    const auto fill =
        LibraryFill::fromMIDI(fillFile({{0, 38}, {1859, 48}, {1860, 38}, {1900, 38}, {1920, 57}}), "x.mid");
    ASSERT_TRUE(fill.has_value());
    // The landing begins 60 ticks before the crash, so a hit at 1859 stays in the roll while 1860
    // belongs to the landing. Landing ticks are relative to the crash at 1920, which makes early
    // hits negative: 1860 becomes -60 and 1900 becomes -20.
    EXPECT_EQ(ticksOf(fill->roll), (std::vector<std::int64_t>{0, 1859}));
    EXPECT_EQ(ticksOf(fill->landing), (std::vector<std::int64_t>{-60, -20, 0}));
    EXPECT_EQ(fill->name, "x.mid");
    EXPECT_EQ(fill->snareMedian, 100);
    // Note 51 is a ride, which does not mark a landing, and a file without a landing gives no
    // fill.
    EXPECT_FALSE(LibraryFill::fromMIDI(fillFile({{0, 38}, {960, 51}}), "none.mid").has_value());
    EXPECT_FALSE(LibraryFill::fromMIDI(fillFile({{0, 38}, {7680, 49}}), "late.mid").has_value())
        << "a crash after the first 16 quarter notes does not count";

    StandardMIDIFile snares = fillFile({{0, 38}, {120, 38}, {240, 38}, {360, 38}, {960, 49}});
    const std::uint8_t velocities[] = {90, 100, 120, 80};
    for (std::size_t i = 0; i < 4; ++i) {
        snares.events[i].data2 = velocities[i];
    }
    // Sorted, the velocities are 80, 90, 100, 120. With an even count the upper of the two middle
    // values is taken, so 100 rather than the mean of 95.
    EXPECT_EQ(LibraryFill::fromMIDI(snares, "s.mid")->snareMedian, 100);
    // Without a snare in the fill the median falls back to 110.
    EXPECT_EQ(LibraryFill::fromMIDI(fillFile({{0, 48}, {960, 49}}), "t.mid")->snareMedian, 110);
}

TEST(DrumFillLibraryTest, PicksStepThroughEveryFill)
{
    const auto named = [](int count, std::int64_t beats) {
        std::vector<LibraryFill> fills;
        for (int i = 0; i < count; ++i) {
            fills.push_back(LibraryFill{beats, {}, {}, 480, 110, std::to_string(i)});
        }
        return fills;
    };
    const auto picks = [](const DrumFillLibrary& library, bool isLong) {
        std::vector<std::string> names;
        for (std::int64_t index = 0; index < 6; ++index) {
            // The result is dereferenced unchecked, so this helper needs a library with at least
            // one fill; pick() gives null when both lists are empty.
            names.push_back(library.pick(isLong, index)->name);
        }
        return names;
    };
    using Names = std::vector<std::string>;
    // Five fills are stepped through by three: 0, 3, 6 mod 5 = 1, 9 mod 5 = 4, 12 mod 5 = 2, so
    // each is heard before one repeats. With six, a step of three would alternate between 0 and 3
    // forever, so the order is plain counting.
    EXPECT_EQ(picks(DrumFillLibrary{{}, named(5, 4)}, true), (Names{"0", "3", "1", "4", "2", "0"}));
    EXPECT_EQ(picks(DrumFillLibrary{{}, named(6, 4)}, true), (Names{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(DrumFillLibrary({named(2, 2), {}}).pick(true, 0)->beats, 2)
        << "a short fill stands in for a long one";
    EXPECT_EQ(DrumFillLibrary{}.pick(false, 0), nullptr);

    EXPECT_EQ(fillFamily(StyleKind::metal), "metal");
    EXPECT_EQ(fillFamily(StyleKind::neoSoul), "rock");
    EXPECT_EQ(fillFamily(StyleKind::jazz), std::nullopt);
}

TEST(DrumFillLibraryTest, ReadsFamiliesOnceAndRetriesFailures)
{
    const std::filesystem::path backing =
        std::filesystem::path(QV_TEST_OUTPUT_DIR) / "fill-library" / "Backing";
    // The folder outlives a run. A b-long.mid left from an earlier one would make the first load
    // succeed and hide the failure tested here.
    std::filesystem::remove_all(backing);
    std::filesystem::create_directories(backing / "fills" / "rock");
    std::ofstream(backing / "fills" / "rock" / "broken.mid") << "not a MIDI file";
    std::ofstream(backing / "fills" / "rock" / "notes.txt") << "ignored";

    DrumFillLibraryCache cache(backing);
    EXPECT_FALSE(cache.load("rock").has_value());
    EXPECT_FALSE(cache.load("metal").has_value()) << "no folder";

    test::Bytes fill = test::midiHeader(0, 1, 480);
    // The two-byte delta 0x8F 0x00 is 15 * 128 = 1920 ticks, four beats at 480, so the crash makes
    // this a long fill. The file is added while broken.mid is still there: one unreadable file
    // does not spoil the family.
    test::appendChunk(fill, {0x00, 0x99, 38, 100, 0x8F, 0x00, 0x99, 49, 110});
    std::ofstream(backing / "fills" / "rock" / "b-long.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(fill.data()), static_cast<std::streamsize>(fill.size()));
    const auto library = cache.load("rock");
    ASSERT_TRUE(library.has_value()) << "a failed family is read again";
    EXPECT_EQ(library->longFills.size(), 1U);
    EXPECT_EQ(library->longFills[0].name, "b-long.mid");

    // With the folder gone, the second answer can come only from the cache's memory.
    std::filesystem::remove_all(backing / "fills" / "rock");
    EXPECT_EQ(cache.load("rock")->longFills.size(), 1U) << "a read family stays";

    DrumFillLibraryCache shipped(test::backingResources());
    for (const char* family : {"rock", "metal"}) {
        const auto fills = shipped.load(family);
        ASSERT_TRUE(fills.has_value()) << family;
        EXPECT_FALSE(fills->shortFills.empty()) << family;
        EXPECT_FALSE(fills->longFills.empty()) << family;
        for (const auto* list : {&fills->shortFills, &fills->longFills}) {
            for (const LibraryFill& each : *list) {
                EXPECT_TRUE(
                    std::any_of(each.landing.begin(), each.landing.end(),
                                [](const DrumHit& hit) { return hit.voice == V::crash && hit.tick >= -30; }))
                    << each.name << " lands on a crash";
                EXPECT_FALSE(each.roll.empty()) << each.name;
            }
        }
    }
}

TEST(DrumFillTest, TakesWithoutFillsGetAFillBar)
{
    std::vector<DrumPerformance::Note> notes;
    for (std::int64_t bar = 0; bar < 2; ++bar) {
        notes.push_back({bar * 1920, 36, V::kick, 90});
        notes.push_back({bar * 1920 + 480, 38, V::snare, 100});
        notes.push_back({bar * 1920 + 1440, 38, V::snare, 100});
        notes.push_back({bar * 1920 + 1200, 46, V::hatOpen, 80});
    }
    const DrumPerformance take = DrumPerformance::fromNotes(480, Meter::fourFour, 2, notes, {});
    EXPECT_FALSE(DrumFill::hasFillBars(take));
    // The new bar starts at 3840 and keeps the groove's kick and snare in its first half. From
    // 4800 the fill runs in sixteenths of 120 ticks up to 5640, with kicks under beats three and
    // four, hence 4800 and 5280 twice.
    const DrumPerformance filled = DrumFill::addingFillBar(take);
    EXPECT_EQ(filled.bars, 3);
    std::vector<std::int64_t> newBar;
    std::vector<std::uint8_t> fillVelocities;
    for (const DrumHit& hit : filled.hits) {
        if (hit.tick >= 3840) {
            newBar.push_back(hit.tick);
        }
        if (hit.tick >= 4800 && hit.voice != V::kick) {
            fillVelocities.push_back(hit.velocity);
        }
    }
    EXPECT_EQ(newBar, (std::vector<std::int64_t>{3840, 4320, 4800, 4800, 4920, 5040, 5160, 5280, 5280, 5400,
                                                 5520, 5640}));
    // The run grows from 65 to 105. Kicks were left out of the list above because they are not
    // part of that rise.
    EXPECT_EQ(fillVelocities.front(), 65);
    EXPECT_EQ(fillVelocities.back(), 105);
    EXPECT_TRUE(DrumFill::hasFillBars(filled));
    // A take that already has a fill bar comes back unchanged, so calling this twice does not
    // lengthen it again.
    EXPECT_EQ(DrumFill::addingFillBar(filled), filled);

    // Rides at 320 and 800 sit two thirds into their beats, so the fill uses triplets of 160
    // ticks: six strokes, the last 5 * 160 after the half bar. The loop has no kick of its own, so
    // the kicks found below come from the fill.
    const DrumPerformance swing = drumLoop(1, {{0, V::ride}, {320, V::ride}, {480, V::ride}, {800, V::ride}});
    const DrumPerformance swingFilled = DrumFill::addingFillBar(swing);
    std::vector<std::int64_t> kicks;
    for (const DrumHit& hit : swingFilled.hits) {
        if (hit.voice == V::kick) {
            kicks.push_back(hit.tick);
        }
    }
    EXPECT_EQ(kicks, (std::vector<std::int64_t>{1920 + 960, 1920 + 1440}));
    EXPECT_EQ(swingFilled.hits.back().tick, 1920 + 960 + 5 * 160);
}

} // namespace
} // namespace qv
