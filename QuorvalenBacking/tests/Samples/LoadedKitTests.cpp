/*
 * Checks the path from a drum hit to its sound: note and voice give an articulation name, the kit
 * description picks a velocity layer and a file for it, and the loaded kit reads, scales, shapes
 * and caches that file. A loaded kit carries state from hit to hit, namely the drawn layer shifts,
 * a round robin count per articulation, the brush setting and the last file. Starting a render
 * resets the draws and counts, so the expected files depend on the exact order of hits. The
 * remaining tests cover the folder boundary for named files, the limit on their number and the
 * bounded cache.
 */
#include "QuorvalenBacking/Samples/DrumKitMap.h"
#include "QuorvalenBacking/Samples/LoadedKit.h"

#include "Samples/ResourceFile.h"
#include "Samples/SampleFixtures.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace qv {
namespace {

using test::sampleFixture;

// The default note 38 suits the snare. Voices whose articulation depends on the note, such as
// crashes and hats, need theirs passed.
DrumHit hitOf(DrumVoice voice, std::uint8_t velocity, std::uint8_t note = 38)
{
    return DrumHit::struck(0, note, voice, velocity);
}

// The voice alone doesn't settle the name: an open hat is "Hihat_open" on note 26 but
// "Hihat_open_tip" on 46, and a crash goes left on 49 and right on 55 or 57. Brush names are
// coarser, so both open hats share one whisker and the half-open hat uses the closed one. An empty
// brush name means that the voice has no brush articulation, as for the kick and the hat pedal.
TEST(DrumKitMap, namesTheArticulationOfEveryVoice)
{
    struct Case {
        DrumVoice voice;
        std::uint8_t note;
        std::string_view name;
        std::optional<std::string_view> brush;
    };
    const Case cases[] = {
        {DrumVoice::kick, 36, "Kdrum_with_contact", std::nullopt},
        {DrumVoice::hatOpen, 26, "Hihat_open", "Hihat_open_whisker"},
        {DrumVoice::hatOpen, 46, "Hihat_open_tip", "Hihat_open_whisker"},
        {DrumVoice::hatClosed, 26, "Hihat_closed_shank", "Hihat_closed_whisker"},
        {DrumVoice::hatSemi, 42, "Hihat_semi_open", "Hihat_closed_whisker"},
        {DrumVoice::hatPedal, 44, "Hihat_foot", std::nullopt},
        {DrumVoice::crash, 49, "Crash_left_shank", "Crash_left_whisker"},
        {DrumVoice::crash, 57, "Crash_right_shank", "Crash_right_whisker"},
        {DrumVoice::crash, 55, "Crash_right_shank", "Crash_right_whisker"},
        {DrumVoice::rideBell, 53, "Ride_shank_bell", "Ride_whisker"},
        {DrumVoice::crossStick, 37, "Snare_rim", "Snare_circle_whisker"},
        {DrumVoice::tomFloor, 43, "Tom3", "Tom3_whisker"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrumKitMap::name(c.note, c.voice), c.name);
        EXPECT_EQ(DrumKitMap::brushName(c.note, c.voice), c.brush) << c.name;
    }
    // Every name either function gives is listed.
    for (const DrumVoice voice : allDrumVoices) {
        // These notes cover the special cases of hats and crashes; paired with every voice, they
        // also try combinations that no real part would hold.
        for (const std::uint8_t note : {26, 36, 49, 55, 57}) {
            EXPECT_NE(
                std::find(DrumKitMap::names.begin(), DrumKitMap::names.end(), DrumKitMap::name(note, voice)),
                DrumKitMap::names.end());
            if (const auto brush = DrumKitMap::brushName(note, voice)) {
                EXPECT_NE(std::find(DrumKitMap::brushNames.begin(), DrumKitMap::brushNames.end(), *brush),
                          DrumKitMap::brushNames.end());
            }
        }
    }
}

// The velocity finds a layer, the shift moves it by whole layers, and the index picks a file
// within it. The move stops at the ends: 127 with +1 stays on s3, 0 with -1 stays on s1. In the
// two-file layer index 2 wraps to 2 % 2 = 0, hence s2a. Velocities outside 1–127 still play, 0 the
// first layer and 200 the last.
TEST(SampleKit, picksTheLayerMovedByTheShiftAndTheFileInRoundRobin)
{
    const auto kit = LoadedKit::open(sampleFixture("kit"));
    ASSERT_TRUE(kit);
    struct Case {
        std::uint8_t velocity;
        std::int64_t index;
        int shift;
        std::optional<std::string> file;
    };
    // Layers 1–40 (s1), 41–90 (s2a, s2b), 91–127 (s3).
    const Case cases[] = {
        {127, 0, 0, "s3.wav"}, {127, 0, 1, "s3.wav"}, {127, 0, -1, "s2a.wav"},
        {0, 0, 0, "s1.wav"},   {0, 0, -1, "s1.wav"},  {60, 1, 0, "s2b.wav"},
        {60, 2, 0, "s2a.wav"}, {200, 0, 0, "s3.wav"}, {40, 0, 1, "s2a.wav"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit->kit().pick("Snare", c.velocity, c.index, c.shift), c.file)
            << int(c.velocity) << " " << c.shift;
    }
    // An articulation that the kit doesn't have gives no file instead of a substitute.
    EXPECT_FALSE(kit->kit().pick("Ride_tip", 100, 0, 0));
    // Between layers 1–10 and 50–60, a velocity of 30 plays the last layer.
    SampleKit gapped;
    gapped.articulations["Snare"] = {"Snare", {{1, 10, {"low"}}, {50, 60, {"high"}}}};
    EXPECT_EQ(gapped.pick("Snare", 30, 0, 0), "high");
}

TEST(SampleKit, decodesOnlyCompleteWellTypedKits)
{
    const auto kit = SampleKit::fromJson(readResourceFile(sampleFixture("kit/kit.json")).value_or(""));
    ASSERT_TRUE(kit);
    // Writing a kit out and reading it back must lose nothing, since whole kits are compared.
    EXPECT_EQ(SampleKit::fromJson(kit->toJson()), kit);
    // Among the faults are an absent sample rate, a gain written as text, and arrays where objects
    // belong. One bad entry refuses the whole kit; it isn't skipped.
    const std::string refused[] = {
        R"({"name": "k", "sampleRate": 44100, "articulations": {"Snare": {"name": "Snare", "layers": [{"lowVelocity": 1, "highVelocity": 300, "files": []}]}}})",
        R"({"name": "k", "sampleRate": 44100, "articulations": {"Snare": {"layers": []}}})",
        R"({"name": "k", "articulations": {}})",
        R"({"name": "k", "sampleRate": 44100, "articulations": {}, "gains": {"a.wav": "loud"}})",
        R"({"name": "k", "sampleRate": 44100, "articulations": [], "gains": {}})",
        R"({"name": "k", "sampleRate": 44100, "articulations": {}, "gains": [0.5]})",
        R"([1, 2])",
    };
    for (const std::string& text : refused) {
        EXPECT_FALSE(SampleKit::fromJson(text)) << text;
    }
    EXPECT_FALSE(LoadedKit::open(sampleFixture("instrument")));
}

// Pins the generator's sequence from the state 7, which each call advances. The tests below rely
// on the draws that open this list, so a change to the generator or its start would alter which
// files they expect.
TEST(LoadedKit, drawsTheKnownShiftsAfterAReset)
{
    std::uint32_t state = 7;
    std::vector<int> shifts;
    for (int i = 0; i < 8; ++i) {
        shifts.push_back(LoadedKit::layerShift(state));
    }
    EXPECT_EQ(shifts, (std::vector<int>{-1, -1, 1, -1, -1, -1, 0, -1}));
}

TEST(LoadedKit, roundRobinBelongsToTheArticulationAndResets)
{
    const auto kit = LoadedKit::open(sampleFixture("kit"));
    ASSERT_TRUE(kit);
    // Velocity 127 with shift −1 plays the middle layer: the first draws are −1, −1, +1.
    const auto file = [&](DrumVoice voice, std::uint8_t velocity) {
        // Called for its effect on the kit: it draws a shift, advances the count and sets the last
        // file.
        kit->sample(hitOf(voice, velocity));
        return kit->lastFile().value_or("");
    };
    EXPECT_EQ(file(DrumVoice::snare, 127), "s2a.wav");
    EXPECT_EQ(file(DrumVoice::snare, 127), "s2b.wav");
    // The kick uses up the third draw but leaves the snare's count at 2. Were the count shared,
    // the next snare would have index 3 and play s2b.
    EXPECT_EQ(file(DrumVoice::kick, 127), "k.wav");
    EXPECT_EQ(file(DrumVoice::snare, 127), "s2a.wav"); // shift −1 again, third of the snare's count
    kit->beginRender(false);
    // Without the reset the snare's count would be 3, which picks s2b; s2a shows that it went back
    // to 0.
    EXPECT_EQ(file(DrumVoice::snare, 127), "s2a.wav");
}

TEST(LoadedKit, appliesFileGainsAndFallsBackFromMissingBrushes)
{
    const auto kit = LoadedKit::open(sampleFixture("kit"));
    ASSERT_TRUE(kit);
    // Velocity 100 draws +1, +1 after two −1: layer 3, whose file is cached at half level.
    kit->sample(hitOf(DrumVoice::snare, 100));
    // These two hits use up the -1 draws, each landing on the middle layer. The third draw is +1,
    // which at velocity 127 stays on the top layer and so reaches s3.
    kit->sample(hitOf(DrumVoice::snare, 100));
    const auto loud = kit->sample(hitOf(DrumVoice::snare, 127));
    ASSERT_TRUE(loud);
    EXPECT_EQ(kit->lastFile(), "s3.wav");
    // The 16-bit sample 13107 becomes about 0.4 when divided by 32768, and the file's gain of 0.5
    // brings it to 0.2. The kick below has no such factor, so its 19661 gives plain 0.6.
    EXPECT_FLOAT_EQ(loud->left[0], 13107.0F / 32768 * 0.5F);
    const auto kick = kit->sample(hitOf(DrumVoice::kick, 100, 36));
    ASSERT_TRUE(kick);
    EXPECT_FLOAT_EQ(kick->left[0], 19661.0F / 32768);

    // Brushes are chosen for a whole render, and ending the render switches them off again.
    kit->beginRender(true);
    EXPECT_TRUE(kit->sample(hitOf(DrumVoice::tomHigh, 100, 50)));
    EXPECT_EQ(kit->lastFile(), "w.wav");
    kit->sample(hitOf(DrumVoice::snare, 100)); // no "Snare_whisker": the plain snare
    EXPECT_NE(kit->lastFile(), "w.wav");
    kit->endRender();
    EXPECT_FALSE(kit->brushes());
    // The plain tom's file is missing: nothing, and the last file stays.
    const auto before = kit->lastFile();
    EXPECT_FALSE(kit->sample(hitOf(DrumVoice::tomHigh, 100, 50)));
    // The last file names what was picked, even when reading it gave no sample. A name here is
    // therefore no proof that something sounded.
    EXPECT_EQ(kit->lastFile(), "missing.wav");
    EXPECT_NE(before, kit->lastFile());
    // The kit has no articulation for this ride, so the hit gives nothing.
    EXPECT_FALSE(kit->sample(hitOf(DrumVoice::ride, 100, 51)));
}

TEST(LoadedKit, shapesSamplesOnceAndLeavesANeutralShellAlone)
{
    const auto kit = LoadedKit::open(sampleFixture("kit"));
    ASSERT_TRUE(kit);
    const DrumHit kick = hitOf(DrumVoice::kick, 100, 36);
    const auto raw = kit->sample(kick);
    // Dereferenced, so contents are compared: a neutral tone must return the sample unchanged, bit
    // for bit.
    EXPECT_EQ(*kit->processedSample(kick, DrumTone::neutral(), 44100), *raw);
    DrumTone tone;
    tone.kick.tone = 0.2;
    tone.kick.gain = -6;
    const auto shaped = kit->processedSample(kick, tone, 44100);
    ASSERT_TRUE(shaped);
    EXPECT_NE(*shaped, *raw);
    EXPECT_EQ(*kit->processedSample(kick, tone, 44100), *shaped);
    // Compares the handles themselves. Shaping has to work on a copy, because the raw sample stays
    // cached and later hits with another tone start from it.
    EXPECT_EQ(kit->sample(kick), raw);
    test::expectMatchesSampleReference("kit-kick-shaped", shaped->left, 23);
}

// Samples are handed out as shared handles. Comparing two handles tells whether they are the same
// object, comparing what they point to tells whether they sound the same; the test needs both.
TEST(LoadedKit, letsItsSamplesGoWhenARenderEndsAndMakesThemAgainTheSame)
{
    const auto kit = LoadedKit::open(sampleFixture("kit"));
    ASSERT_TRUE(kit);
    const DrumHit kick = hitOf(DrumVoice::kick, 100, 36);
    DrumTone tone;
    tone.kick.tone = 0.2;
    const auto render = [&] {
        // Beginning anew resets the draws and counts, so that both passes pick the same file.
        kit->beginRender(false);
        return std::pair(kit->sample(kick), kit->processedSample(kick, tone, 44100));
    };
    const auto [raw, shaped] = render();
    ASSERT_TRUE(raw && shaped);
    EXPECT_EQ(kit->sample(kick), raw) << "kept within a render";
    kit->endRender();
    const auto [rawAgain, shapedAgain] = render();
    ASSERT_TRUE(rawAgain && shapedAgain);
    // The first handles are still held here, which keeps the old samples alive after the kit let
    // go of them. A new sample can't take the same address, so different handles prove that it was
    // made again.
    EXPECT_NE(rawAgain, raw);
    EXPECT_EQ(*rawAgain, *raw);
    EXPECT_NE(shapedAgain, shaped);
    EXPECT_EQ(*shapedAgain, *shaped);
}

// A name must be relative, free of ".." and, once links are followed, still in the folder.
// Checking the text alone would let "escape.wav" through, as nothing in its name points outside.
TEST(ResourceFile, keepsTheFilesADescriptionNamesInsideItsFolder)
{
    const test::TemporaryFolder folder;
    folder.write("kit/a.wav", "a");
    folder.write("kit/sub/b.wav", "b");
    folder.write("outside.wav", "o");
    // The target comes first and the link second: this one sits in the kit but leads out of it,
    // the next stays within.
    std::filesystem::create_symlink(folder / "outside.wav", folder / "kit/escape.wav");
    std::filesystem::create_symlink(folder / "kit/a.wav", folder / "kit/alias.wav");
    const auto kit = folder / "kit";
    const struct {
        std::string name;
        bool inside;
    } cases[] = {
        {"a.wav", true},
        {"sub/b.wav", true},
        {"./sub/../a.wav", false}, // a climb refuses the path even when it comes back
        {"alias.wav", true},       // a link that stays in the folder
        {"../outside.wav", false},
        {"../../outside/x.wav", false},
        {(folder / "outside.wav").string(), false},
        {(kit / "a.wav").string(), false}, // absolute, even inside
        {"escape.wav", false},             // a link that leaves the folder
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resourceInside(kit, c.name).has_value(), c.inside) << c.name;
    }
}

TEST(LoadedKit, playsNoFileOutsideItsFolder)
{
    const test::TemporaryFolder folder;
    // A copy of a playable file, so that a refusal below comes from where it lies and not from
    // what it holds.
    std::filesystem::copy(sampleFixture("kit/k.wav"), folder / "outside.wav");
    std::filesystem::create_directories(folder / "kit");
    std::filesystem::copy(sampleFixture("kit/k.wav"), folder / "kit/k.wav");
    const auto kitWith = [&](const std::string& file) {
        // The file name goes into the JSON unescaped, so it mustn't contain quotes or backslashes.
        // Each call overwrites the description and opens a new kit from it.
        folder.write("kit/kit.json", R"({"name": "k", "sampleRate": 44100, "articulations": {
            "Kdrum_with_contact": {"name": "Kdrum_with_contact",
            "layers": [{"lowVelocity": 0, "highVelocity": 127, "files": [")"
                                         + file + R"("]}]}}})");
        return LoadedKit::open(folder / "kit");
    };
    const auto inside = kitWith("k.wav");
    ASSERT_TRUE(inside);
    EXPECT_TRUE(inside->sample(hitOf(DrumVoice::kick, 100, 36)));
    for (const std::string& file : {std::string("../outside.wav"), (folder / "outside.wav").string()}) {
        const auto kit = kitWith(file);
        // Opening succeeds, because the path is judged when a hit needs the file. A kit with one
        // bad path can still play its other files.
        ASSERT_TRUE(kit) << file;
        EXPECT_FALSE(kit->sample(hitOf(DrumVoice::kick, 100, 36))) << file;
    }
}

// The bound is inclusive: exactly that many names pass, one more is refused. The text alone is
// parsed, so none of the files has to exist.
TEST(SampleKit, refusesAKitNamingMoreFilesThanTheBound)
{
    const auto kitNaming = [](std::size_t files) {
        std::string list;
        for (std::size_t i = 0; i < files; ++i) {
            list += (i == 0 ? "\"" : ", \"") + std::to_string(i) + ".wav\"";
        }
        return R"({"name": "k", "sampleRate": 44100, "articulations": {
            "Kdrum_with_contact": {"name": "Kdrum_with_contact",
            "layers": [{"lowVelocity": 0, "highVelocity": 127, "files": [)"
               + list + "]}]}}}";
    };
    EXPECT_TRUE(SampleKit::fromJson(kitNaming(maximumSampleFiles)));
    EXPECT_FALSE(SampleKit::fromJson(kitNaming(maximumSampleFiles + 1)));
}

TEST(BoundedCache, emptiesItselfRatherThanPassItsBound)
{
    // Room for 4 stereo frames, 32 bytes with 4-byte floats. The stems "a" and "b" take 16 each
    // and fill it exactly, which is still allowed.
    BoundedCache<Stem> cache(4 * 2 * sizeof(float));
    cache.insert("a", Stem::silence(2));
    cache.insert("b", Stem::silence(2));
    EXPECT_TRUE(cache.find("a") && cache.find("b"));
    // Another 8 bytes would make 40, so everything older is dropped first, not just enough to fit.
    // The result of the insert can be used directly, with no second lookup.
    EXPECT_EQ(cache.insert("c", Stem::silence(1))->frames(), 1);
    EXPECT_FALSE(cache.find("a") || cache.find("b"));
    EXPECT_EQ(cache.bytes(), 2 * sizeof(float));
    // One stem larger than the whole bound is still answered, alone.
    EXPECT_EQ(cache.insert("big", Stem::silence(10))->frames(), 10);
    // At 80 bytes the large stem passes the bound by itself, and making way for it has cost "c"
    // its place.
    EXPECT_FALSE(cache.find("c"));
}

} // namespace
} // namespace qv
