#include "QuorvalenBacking/Samples/LoadedGuitar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace qv {
namespace {

using InstrumentKind = GuitarInstrument::Kind;

// Takes the text fields as they would stand in a description, so kind and layer are the French
// words and not enum values. Tune is in cents: 1200 is an octave, 0 leaves the recording's speed
// alone.
GuitarInstrument::Sample recording(int string, int fret, const char* kind, const char* layer,
                                   const char* file, double tune = 0)
{
    GuitarInstrument::Sample sample;
    sample.string = string;
    sample.fret = fret;
    sample.kind = kind;
    sample.layer = layer;
    sample.file = file;
    sample.tune = tune;
    return sample;
}

/// Each file a ramp of its own length and level, so that renders show which file played.
LoadedGuitar::AudioReader rampReader()
{
    // The length and level come from the number of characters in the file name, extension
    // included. "a.wav" has 5, so 1000 + 500 = 1500 samples starting at 0.05; "dddd.wav" has 8, so
    // 1800 samples starting at 0.08. Renaming a test file therefore changes the lengths and levels
    // that the tests expect, and two names of equal length sound the same.
    return [](const std::filesystem::path& path)
               -> std::optional<std::pair<std::vector<float>, std::vector<float>>> {
        const std::string name = path.filename().string();
        // An empty optional is how a reader reports a file it can't give; a render that needs this
        // one must then return nothing.
        if (name == "missing.wav") {
            return std::nullopt;
        }
        const std::size_t length = 1000 + 100 * name.size();
        std::vector<float> audio(length);
        for (std::size_t i = 0; i < length; ++i) {
            audio[i] = static_cast<float>(name.size()) * 0.01F + static_cast<float>(i % 50) * 0.001F;
        }
        // Both channels are equal, so the mix to mono gives back the same ramp.
        return std::pair{audio, audio};
    };
}

// The rate of 1000 makes one frame one millisecond, so the expected sizes can be read straight
// from the times. The folder needn't exist, since the reader looks at the file name alone. String
// 3, fret 5 has three loud recordings for the round robin and one soft one; the dead note, the
// tuned note and the unreadable file each have a string and fret of their own.
LoadedGuitar testGuitar()
{
    GuitarInstrument instrument;
    instrument.sampleRate = 1000;
    instrument.samples = {
        recording(3, 5, "tenue", "fort", "a.wav"),
        recording(3, 5, "tenue", "fort", "bb.wav"),
        recording(3, 5, "tenue", "fort", "ccc.wav"),
        recording(3, 5, "tenue", "doux", "dddd.wav"),
        recording(4, 2, "morte", "doux", "m.wav"),
        recording(2, 1, "tenue", "moyen", "octave.wav", 1200),
        recording(2, 3, "tenue", "fort", "missing.wav"),
    };
    return LoadedGuitar(instrument, "/nowhere", rampReader());
}

// The expected gains follow 0.12 per velocity step from a centre for each layer: 55 for doux, 85
// for moyen, 112 for fort. Velocity 69 on doux gives (69 - 55) * 0.12 = 1.68, and 85 on fort gives
// (85 - 112) * 0.12 = -3.24. Velocity 1 on doux would give -6.48 but is held at -4. Fret 0 has no
// moyen, so 85 has to settle for fort there, while fret 2 has nothing but moyen and uses it at
// both velocities.
TEST(GuitarInstrumentTest, LayersAndGainsFromTheVelocity)
{
    const std::vector<GuitarInstrument::Sample> set{recording(1, 0, "tenue", "doux", "d"),
                                                    recording(1, 0, "tenue", "fort", "f"),
                                                    recording(1, 2, "tenue", "moyen", "m")};
    const struct {
        int fret;
        int velocity;
        const char* layer;
        double gain;
    } cases[] = {
        {0, 69, "doux", 14 * 0.12}, {0, 85, "fort", -3.24},  {0, 127, "fort", 1.8},
        {0, 1, "doux", -4.0},       {2, 69, "moyen", -1.92}, {2, 100, "moyen", 1.8},
    };
    for (const auto& c : cases) {
        const auto found = GuitarInstrument::candidates(1, c.fret, InstrumentKind::tenue, c.velocity, set);
        ASSERT_TRUE(found.has_value()) << c.velocity;
        EXPECT_EQ(found->layer, c.layer) << c.velocity;
        EXPECT_NEAR(found->gain, c.gain, 1e-12) << c.velocity;
    }
    // A muted note falls back on ringing recordings when its fret has no muted ones.
    EXPECT_EQ(GuitarInstrument::candidates(1, 0, InstrumentKind::etouffee, 80, set)->samples.size(), 1U);
    EXPECT_FALSE(GuitarInstrument::candidates(1, 5, InstrumentKind::tenue, 80, set).has_value());
    // A dead note may borrow from another fret but not from another string, and string 2 has no
    // samples in this set.
    EXPECT_FALSE(GuitarInstrument::candidates(2, 0, InstrumentKind::morte, 80, set).has_value());
    EXPECT_EQ(guitarKindFromRawValue("etouffee"), InstrumentKind::etouffee);
    // Kind names are matched with their case, so a capital is refused.
    EXPECT_FALSE(guitarKindFromRawValue("Tenue").has_value());
}

TEST(LoadedGuitarTest, RoundRobinPerRenderAndDeadNotesOnAnyFret)
{
    const LoadedGuitar guitar = testGuitar();
    // Counters pass through every render in this test except the one with the fresh set, so the
    // calls must stay in this order.
    LoadedGuitar::RoundRobin counters;
    std::vector<std::vector<float>> cycle;
    for (int i = 0; i < 4; ++i) {
        const auto note = guitar.render(3, 5, InstrumentKind::tenue, 120, 0.1, 1000, 0.01, counters);
        ASSERT_TRUE(note.has_value());
        cycle.push_back(*note);
    }
    // Three recordings in file order, then the first again.
    EXPECT_NE(cycle[0], cycle[1]);
    EXPECT_NE(cycle[1], cycle[2]);
    EXPECT_NE(cycle[0], cycle[2]);
    EXPECT_EQ(cycle[3], cycle[0]);
    const std::vector<float> firstSamples = cycle[0];
    LoadedGuitar::RoundRobin fresh;
    // The guitar has already played four notes, yet new counters start at the first recording
    // again: the position isn't kept in the guitar.
    EXPECT_EQ(guitar.render(3, 5, InstrumentKind::tenue, 120, 0.1, 1000, 0.01, fresh), firstSamples);
    // Fret 7 has no dead note; the recording made on fret 2 serves. Its counter is therefore kept
    // under fret -1, so that dead notes on all frets of a string share one round robin.
    EXPECT_TRUE(guitar.render(4, 7, InstrumentKind::morte, 40, 0.1, 1000, 0.01, counters).has_value());
    EXPECT_EQ(counters.count("4|-1|morte|doux"), 1U);
    EXPECT_EQ(counters.count("3|5|tenue|fort"), 1U);
    // The first of these finds a recording whose file can't be read, the second finds no recording
    // on string 6. Both end as an empty result.
    EXPECT_FALSE(guitar.render(2, 3, InstrumentKind::tenue, 120, 0.1, 1000, 0.01, counters).has_value());
    EXPECT_FALSE(guitar.render(6, 3, InstrumentKind::tenue, 120, 0.1, 1000, 0.01, counters).has_value());
}

TEST(LoadedGuitarTest, LengthsReleaseFallbackAndTuning)
{
    const LoadedGuitar guitar = testGuitar();
    LoadedGuitar::RoundRobin counters;
    // Held 0.2 s with a 0.05 s release: 250 frames, fading to silence.
    const auto cut = guitar.render(3, 5, InstrumentKind::tenue, 50, 0.2, 1000, 0.05, counters);
    // Velocity 50 picks the doux layer, hence "dddd.wav" with its 1800 samples, long enough for
    // the 200 held and 50 released frames.
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->size(), 250U);
    EXPECT_LT(std::abs(cut->back()), 0.01F);
    // Longer than the recording (1800 samples, trimmed): ends with it, no fade.
    const auto whole = guitar.render(3, 5, InstrumentKind::tenue, 50, 10, 1000, 0.05, counters);
    ASSERT_TRUE(whole.has_value());
    EXPECT_LT(whole->size(), 1800U);
    // This ramp doesn't go below 0.08 before gain, so a last sample near zero would mean that a
    // fade had been applied.
    EXPECT_GT(std::abs(whole->back()), 0.01F);
    // A palm-muted note with only ringing recordings is cut to 0.15 s.
    const auto muted = guitar.render(3, 5, InstrumentKind::etouffee, 120, 2, 1000, 0.01, counters);
    ASSERT_TRUE(muted.has_value());
    // 150 frames held and 10 of release, although 2 s were asked for.
    EXPECT_EQ(muted->size(), 160U);
    // An octave of tuning reads the recording twice as fast.
    const auto octave = guitar.render(2, 1, InstrumentKind::tenue, 85, 10, 1000, 0.01, counters);
    ASSERT_TRUE(octave.has_value());
    // "octave.wav" has 10 characters, so 2000 samples; less about 2 trimmed at the onset and read
    // at double speed, some 999 frames remain. The tolerance of 2 leaves room for rounding at the
    // ends.
    EXPECT_NEAR(static_cast<double>(octave->size()), (1000 + 100 * 10 - 2) / 2.0, 2);
}

// Two threads render from one guitar at once, each with its own counters. The shared cache may
// then change which thread decodes a file, but not which recording a note gets or how it sounds.
TEST(LoadedGuitarTest, OverlappingRendersPickWhatOneRenderAlonePicks)
{
    const LoadedGuitar guitar = testGuitar();
    const auto strums = [&] {
        LoadedGuitar::RoundRobin counters;
        std::vector<std::optional<std::vector<float>>> notes;
        for (int i = 0; i < 12; ++i) {
            // The velocities run from 60 to 115 and every third note is muted, so the sequence
            // crosses layers and kinds and moves several counters.
            notes.push_back(guitar.render(3, 5, i % 3 == 0 ? InstrumentKind::etouffee : InstrumentKind::tenue,
                                          60 + i * 5, 0.1, 1000, 0.01, counters));
        }
        return notes;
    };
    const auto alone = strums();
    std::vector<std::optional<std::vector<float>>> head, full;
    std::thread headRender([&] { head = strums(); });
    std::thread fullRender([&] { full = strums(); });
    // Both threads must be joined before head and full are read, since the threads write them.
    headRender.join();
    fullRender.join();
    EXPECT_EQ(head, alone);
    EXPECT_EQ(full, alone);
}

TEST(LoadedGuitarTest, LoadingTheDescription)
{
    const std::filesystem::path folder = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "loaded-guitar";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
    // before the load that follows. Each call replaces the previous description.
    const auto write = [&](const std::string& text) { std::ofstream(folder / "guitar.json") << text; };
    const std::string sample =
        R"({"string":3,"fret":5,"midi":60,"kind":"tenue","layer":"fort","played":"pick","file":"a.wav","tune":-3.5,"peakDB":-6,"seconds":2.1})";
    write(R"({"name":"Test","sampleRate":48000,"channels":2,"openStrings":[64,59,55,50,45,40],"samples":[)"
          + sample + "]}");
    const auto loaded = LoadedGuitar::load(folder, rampReader());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->instrument().samples.at(0).tune, -3.5);
    EXPECT_EQ(loaded->instrument().sampleRate, 48000);
    write(R"({"name":"Test","sampleRate":48000,"channels":2,"openStrings":[],"samples":[]})");
    EXPECT_FALSE(LoadedGuitar::load(folder, rampReader()).has_value());
    write(R"({"name":"Test","channels":2,"openStrings":[],"samples":[)" + sample + "]}");
    EXPECT_FALSE(LoadedGuitar::load(folder, rampReader()).has_value());
    // Integers are checked for type and range before they are taken: a huge float overflows.
    for (const std::string& hostile : {std::string(R"("fret":5.6e22)"), std::string(R"("fret":5.5)"),
                                       std::string(R"("fret":9223372036854775807)")}) {
        std::string broken = sample;
        // The searched text is 8 characters long, and the replacement brings its own key, so the
        // fret is the one thing that changes. The last value is the largest signed 64-bit integer:
        // whole, but far outside the range of an int.
        broken.replace(broken.find(R"("fret":5)"), 8, hostile);
        write(R"({"name":"Test","sampleRate":48000,"channels":2,"openStrings":[64],"samples":[)" + broken
              + "]}");
        EXPECT_FALSE(LoadedGuitar::load(folder, rampReader()).has_value()) << hostile;
    }
    write(R"({"name":"Test","sampleRate":48000,"channels":2,"openStrings":[1e300],"samples":[)" + sample
          + "]}");
    EXPECT_FALSE(LoadedGuitar::load(folder, rampReader()).has_value());
    // Lists of the wrong type: a sample in an object, an open string alone.
    write(R"({"name":"Test","sampleRate":48000,"channels":2,"openStrings":[64],"samples":{"a":)" + sample
          + "}}");
    EXPECT_FALSE(LoadedGuitar::load(folder, rampReader()).has_value());
    write(R"({"name":"Test","sampleRate":48000,"channels":2,"openStrings":64,"samples":[)" + sample + "]}");
    EXPECT_FALSE(LoadedGuitar::load(folder, rampReader()).has_value());
    // Valid, but padded past what a description may weigh: refused before it is parsed.
    write(R"({"name":"Test","sampleRate":48000,"channels":2,"openStrings":[64],"samples":[)" + sample + "]}"
          + std::string(17U * 1024 * 1024, ' '));
    // Trailing spaces are legal JSON, so the 17 MiB of padding leaves size as the sole reason to
    // refuse.
    EXPECT_FALSE(LoadedGuitar::load(folder, rampReader()).has_value());
    std::filesystem::remove(folder / "guitar.json");
    // With the description gone, loading gives an empty result as it does for a bad one.
    EXPECT_FALSE(LoadedGuitar::load(folder, rampReader()).has_value());
}

TEST(LoadedGuitarTest, DecodedFilesStayWithinTheCacheBound)
{
    // Every file 1,900 samples (7,600 bytes): a bound of 20,000 bytes holds two.
    GuitarInstrument instrument;
    instrument.sampleRate = 1000;
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) {
        // Counting from 1000 keeps each name at 9 characters, which gives every file 1000 + 900
        // samples.
        names.push_back("f" + std::to_string(1000 + i) + ".wav");
    }
    for (const auto& name : names) {
        instrument.samples.push_back(recording(3, 5, "tenue", "fort", name.c_str()));
    }
    constexpr std::size_t bound = 20'000;
    const LoadedGuitar guitar(instrument, "/nowhere", rampReader(), bound);
    LoadedGuitar::RoundRobin counters;
    std::optional<std::vector<float>> first;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto note = guitar.render(3, 5, InstrumentKind::tenue, 120, 0.5, 1000, 0.01, counters);
        ASSERT_TRUE(note.has_value()) << i;
        // Checked after each render, because a third file would bring the total to 22,800 bytes.
        ASSERT_LE(guitar.cachedBytes(), bound) << i;
        if (!first) {
            first = note;
        }
    }
    EXPECT_GT(guitar.cachedBytes(), 0U);
    // Round robin wraps to the first file, long since dropped from the cache: read again, same sound.
    EXPECT_EQ(guitar.render(3, 5, InstrumentKind::tenue, 120, 0.5, 1000, 0.01, counters), first);
    // Let go of at a render's end, the files are read again by the next and sound the same.
    guitar.releaseFiles();
    EXPECT_EQ(guitar.cachedBytes(), 0U);
    LoadedGuitar::RoundRobin again;
    EXPECT_EQ(guitar.render(3, 5, InstrumentKind::tenue, 120, 0.5, 1000, 0.01, again), first);
    // A file larger than the whole bound still plays, without being kept.
    const LoadedGuitar tiny(instrument, "/nowhere", rampReader(), 100);
    LoadedGuitar::RoundRobin fresh;
    // The bound of 100 bytes is far below the 7,600 of one file, so this render has to use the
    // decoded audio without storing it.
    EXPECT_TRUE(tiny.render(3, 5, InstrumentKind::tenue, 120, 0.5, 1000, 0.01, fresh).has_value());
    EXPECT_EQ(tiny.cachedBytes(), 0U);
}

TEST(LoadedGuitarTest, OnsetTrimAndMono)
{
    std::vector<float> audio(100, 0.0F);
    audio[50] = 1;
    audio[60] = -0.5F;
    const auto trimmed = LoadedGuitar::trimOnset(audio, 1000);
    // The peak at index 50 is the attack, so 47 samples go and it lands at index 3.
    EXPECT_EQ(trimmed.size(), 53U); // 3 ms before the attack at 1 kHz
    EXPECT_EQ(trimmed[3], 1.0F);
    // Silence has no attack to find and comes back at full length.
    EXPECT_EQ(LoadedGuitar::trimOnset(std::vector<float>(5, 0.0F), 1000), std::vector<float>(5, 0.0F));
    // The mix averages the channels and stops at the shorter one: (1 + 3) / 2 and (2 + 2) / 2,
    // with the third left sample dropped.
    EXPECT_EQ(LoadedGuitar::mixToMono({1, 2, 3}, {3, 2}), (std::vector<float>{2, 2}));
}

} // namespace
} // namespace qv
