#include "QuorvalenBacking/Samples/LoadedInstrument.h"

#include "Samples/SampleFixtures.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::sampleFixture;

PitchedInstrument::Zone zone(std::int64_t low, std::int64_t high, std::int64_t center, double tune,
                             std::uint8_t lowVelocity, std::uint8_t highVelocity,
                             std::vector<std::string> files)
{
    return {low, high, center, tune, lowVelocity, highVelocity, std::move(files)};
}

PitchedInstrument pickingInstrument()
{
    PitchedInstrument instrument;
    instrument.zones = {zone(58, 62, 60, 0, 0, 63, {"a", "b"}), zone(58, 62, 60, 0, 64, 127, {"c"}),
                        zone(70, 74, 72, 100, 0, 127, {"d"}),   zone(90, 90, 90, 0, 20, 60, {"e"}),
                        zone(90, 90, 90, 0, 61, 127, {"f"}),    zone(95, 95, 95, 0, 0, 127, {})};
    return instrument;
}

TEST(PitchedInstrument, picksTheZoneTheFileInRoundRobinAndThePitchRatio)
{
    struct Case {
        std::int64_t key;
        std::uint8_t velocity;
        std::int64_t index;
        std::optional<std::string> file;
        double semitones;
    };
    const Case cases[] = {
        {58, 10, 0, "a", -2},         // the low key belongs to the zone
        {62, 100, 0, "c", 2},         // so does the high key, velocity layer by range
        {60, 10, 1, "b", 0},          // the second file of the round robin
        {60, 10, 2, "a", 0},          // and back to the first
        {72, 50, 0, "d", 1},          // tune 100 cents: a semitone up at the centre
        {66, 100, 0, "c", 6},         // between centres 60 and 72: the zone listed first
        {80, 50, 0, "d", 9},          // above every zone: the nearest centre, pitched from it
        {90, 10, 0, "e", 0},          // below both velocity ranges: the nearest range
        {90, 200, 0, "f", 0},         // above both: the nearest again
        {95, 64, 0, std::nullopt, 0}, // a zone without files
    };
    const PitchedInstrument instrument = pickingInstrument();
    for (const Case& c : cases) {
        const auto picked = instrument.pick(c.key, c.velocity, c.index);
        ASSERT_EQ(picked.has_value(), c.file.has_value()) << c.key;
        if (picked) {
            EXPECT_EQ(picked->file, *c.file) << c.key;
            EXPECT_DOUBLE_EQ(picked->ratio, std::pow(2.0, c.semitones / 12)) << c.key;
        }
    }
    EXPECT_FALSE(PitchedInstrument{}.pick(60, 100, 0));
}

TEST(PitchedInstrument, decodesOnlyCompleteWellTypedDescriptions)
{
    const std::string zoneText =
        R"({"lowKey": 60, "highKey": 62, "center": 61, "tune": 0, "lowVelocity": 0, "highVelocity": 127, "files": ["x.wav"]})";
    const auto withZone = [&](const std::string& zoneJson) {
        return R"({"name": "n", "sampleRate": 44100, "release": 0.2, "zones": [)" + zoneJson + "]}";
    };
    const auto good = PitchedInstrument::fromJson(withZone(zoneText));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->zones.at(0).files, std::vector<std::string>{"x.wav"});
    EXPECT_EQ(PitchedInstrument::fromJson(good->toJson()), good);

    const std::string refused[] = {
        withZone(
            R"({"lowKey": 60, "highKey": 62, "center": 61, "tune": 0, "lowVelocity": 0, "highVelocity": 300, "files": []})"),
        // Type before value: a float this large overflows when taken as an integer.
        withZone(
            R"({"lowKey": 60, "highKey": 62, "center": 61, "tune": 0, "lowVelocity": 5.6e22, "highVelocity": 1, "files": []})"),
        withZone(
            R"({"lowKey": 60, "highKey": 62, "center": 61, "tune": 0, "lowVelocity": 0, "highVelocity": 1.0, "files": []})"),
        withZone(
            R"({"lowKey": 60, "highKey": 62, "center": 61, "tune": 0, "lowVelocity": -1, "highVelocity": 1, "files": []})"),
        withZone(
            R"({"lowKey": 60, "highKey": 62, "center": 61, "tune": 0, "lowVelocity": 0, "highVelocity": 18446744073709551615, "files": []})"),
        withZone(
            R"({"lowKey": 60.5, "highKey": 62, "center": 61, "tune": 0, "lowVelocity": 0, "highVelocity": 1, "files": []})"),
        withZone(
            R"({"lowKey": 60, "highKey": 62, "center": 61, "tune": 0, "lowVelocity": 0, "highVelocity": 1, "files": "x.wav"})"),
        withZone(
            R"({"lowKey": 60, "highKey": 62, "tune": 0, "lowVelocity": 0, "highVelocity": 1, "files": []})"),
        R"({"name": "n", "sampleRate": 44100, "zones": []})",
        R"({"name": "n", "sampleRate": "44100", "release": 0, "zones": []})",
        // A truth value is no number.
        R"({"name": "n", "sampleRate": true, "release": 0, "zones": []})",
        R"({"name": "n", "sampleRate": 44100, "release": 0, "zones": {}})",
        "not json",
        "",
    };
    for (const std::string& text : refused) {
        EXPECT_FALSE(PitchedInstrument::fromJson(text)) << text;
    }
}

TEST(LoadedInstrument, opensOnlyAFolderWithAReadableDescription)
{
    const auto instrument = LoadedInstrument::open(sampleFixture("instrument"));
    ASSERT_TRUE(instrument);
    EXPECT_EQ(instrument->instrument().name, "fixture");
    EXPECT_FALSE(LoadedInstrument::open(sampleFixture("audio")));
    EXPECT_FALSE(LoadedInstrument::open(sampleFixture("absent")));
}

TEST(LoadedInstrument, holdsThenReleasesOverTheDescribedLength)
{
    PitchedInstrument longRelease;
    longRelease.release = 0.5;
    longRelease.zones = {zone(0, 127, 60, 0, 0, 127, {"loud.wav"})};
    LoadedInstrument instrument(longRelease, sampleFixture("instrument"));
    // Key 13 reads the 0.1 s file slowly enough to last 1.5 s.
    const auto note = instrument.render(13, 100, 1.0, 44100);
    ASSERT_TRUE(note);
    ASSERT_EQ(note->left.size(), 66150U);
    EXPECT_NEAR(note->left[44100], 0.75F, 1e-6F);
    EXPECT_NEAR(note->left.back(), 0.75 * std::exp(-4.0 * 22049 / 22050), 1e-6);
    EXPECT_EQ(note->right, note->left);

    const auto releaseOnly = instrument.render(13, 100, 0, 44100);
    ASSERT_TRUE(releaseOnly);
    EXPECT_EQ(releaseOnly->left.size(), 22050U);
}

TEST(LoadedInstrument, roundRobinIsCountedPerKeyAndRestartsWhenReset)
{
    auto instrument = LoadedInstrument::open(sampleFixture("instrument"));
    ASSERT_TRUE(instrument);
    const auto level = [&](int midi) { return instrument->render(midi, 10, 0.02, 44100)->left.at(0); };
    EXPECT_FLOAT_EQ(level(60), 0.25F);
    EXPECT_FLOAT_EQ(level(60), 0.5F);
    EXPECT_FLOAT_EQ(level(61), 0.25F);
    EXPECT_FLOAT_EQ(level(60), 0.25F);
    instrument->resetCounters();
    EXPECT_FLOAT_EQ(level(60), 0.25F);
}

TEST(LoadedInstrument, readsTheFileAtThePitchOfTheNote)
{
    auto instrument = LoadedInstrument::open(sampleFixture("instrument"));
    ASSERT_TRUE(instrument);
    const auto atCentre = instrument->render(72, 100, 0.05, 44100);
    const auto tone = instrument->render(74, 100, 0.05, 44100);
    ASSERT_TRUE(atCentre && tone);
    EXPECT_FLOAT_EQ(atCentre->left[100], 400.0F / 32768);
    EXPECT_NEAR(tone->left[100], 100 * std::pow(2.0, 2.0 / 12) * 4 / 32768, 1e-6);
    // Half the output rate reads the file twice as fast.
    const auto halfRate = instrument->render(72, 100, 0.05, 22050);
    ASSERT_TRUE(halfRate);
    EXPECT_FLOAT_EQ(halfRate->left[100], 800.0F / 32768);
}

TEST(LoadedInstrument, cachedNotesKeepTheGainTheyWereMadeWith)
{
    auto instrument = LoadedInstrument::open(sampleFixture("instrument"));
    ASSERT_TRUE(instrument);
    const auto before = instrument->render(72, 100, 0.05, 44100);
    instrument->setFileGain([](const std::string&) { return 0.5F; });
    // Velocity only chooses the file: the same note comes from the cache.
    EXPECT_EQ(instrument->render(72, 20, 0.05, 44100), before);
    const auto longer = instrument->render(72, 100, 0.06, 44100);
    ASSERT_TRUE(before && longer);
    EXPECT_FLOAT_EQ(longer->left[100], before->left[100] * 0.5F);
}

TEST(LoadedInstrument, aNoteAndItsFileAreKeptExactlyAsAskedAndOnlyUntilTheRenderEnds)
{
    auto instrument = LoadedInstrument::open(sampleFixture("instrument"));
    ASSERT_TRUE(instrument);
    const auto first = instrument->sharedNote(72, 100, 0.05, 44100);
    ASSERT_TRUE(first);
    // Lengths a few milliseconds apart are notes of their own: whichever a render asks first,
    // the other keeps its own length.
    const auto longer = instrument->sharedNote(72, 100, 0.055, 44100);
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->frames() - first->frames(), std::int64_t{220});
    EXPECT_EQ(instrument->sharedNote(72, 100, 0.05, 44100), first) << "kept within a render";
    // The mono 16-bit file of 4410 frames, held as its frames on both sides.
    EXPECT_EQ(instrument->cachedFileBytes(), 4410U * 2 * sizeof(std::int16_t));
    // The render ends: its notes and its file go, and the next render makes the same note again
    // from the file decoded again.
    instrument->resetCounters();
    EXPECT_EQ(instrument->cachedFileBytes(), 0U);
    const auto again = instrument->sharedNote(72, 100, 0.05, 44100);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(*again, *first);
}

// The same levels as 16-bit frames and as floats play the same notes to the bit, at the file's
// pitch and off it, through the hold and the release.
TEST(LoadedInstrument, aSixteenBitFilePlaysExactlyTheSamplesOfItsFloats)
{
    const test::TemporaryFolder folder;
    std::vector<std::int16_t> left;
    std::vector<std::int16_t> right;
    std::uint32_t state = 1;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1664525U + 1013904223U;
        left.push_back(static_cast<std::int16_t>(state >> 16));
        right.push_back(static_cast<std::int16_t>(state));
    }
    test::writeWav(folder / "frames/note.wav", left, right, test::WavDepth::pcm16);
    test::writeWav(folder / "floats/note.wav", left, right, test::WavDepth::float32);
    PitchedInstrument description;
    description.release = 0.01;
    description.zones = {zone(0, 127, 60, 0, 0, 127, {"note.wav"})};
    LoadedInstrument frames(description, folder / "frames");
    LoadedInstrument floats(description, folder / "floats");
    for (const int midi : {60, 53, 67, 71}) {
        SCOPED_TRACE(midi);
        const auto fromFrames = frames.sharedNote(midi, 100, 0.03, 44100);
        const auto fromFloats = floats.sharedNote(midi, 100, 0.03, 44100);
        ASSERT_TRUE(fromFrames && fromFloats);
        EXPECT_EQ(*fromFrames, *fromFloats);
    }
    EXPECT_EQ(frames.cachedFileBytes() * 2, floats.cachedFileBytes());
}

TEST(LoadedInstrument, notesThatCannotBePlayedGiveNothing)
{
    auto instrument = LoadedInstrument::open(sampleFixture("instrument"));
    ASSERT_TRUE(instrument);
    struct Case {
        int midi;
        double seconds;
        double rate;
    };
    const Case cases[] = {
        {80, 0.1, 44100}, // a file of one sample
        {81, 0.1, 44100}, // a file that is not there
        {82, 0.1, 44100}, // a zone without files
        {72, std::nan(""), 44100}, {72, INFINITY, 44100}, {72, 0.1, 0}, {72, 0.1, -44100},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(instrument->render(c.midi, 100, c.seconds, c.rate)) << c.midi << " " << c.seconds;
    }
    // A huge length is bounded by what the file holds.
    const auto huge = instrument->render(72, 100, 1e300, 44100);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->left.size(), 4408U);
}

TEST(LoadedInstrument, aNoteRendersAsItsReference)
{
    auto instrument = LoadedInstrument::open(sampleFixture("instrument"));
    ASSERT_TRUE(instrument);
    KeysSource& source = *instrument;
    const auto note = source.render(73, 90, 0.05, 48000);
    ASSERT_TRUE(note);
    test::expectMatchesSampleReference("instrument-73", note->left, 37);
}

} // namespace
} // namespace qv
