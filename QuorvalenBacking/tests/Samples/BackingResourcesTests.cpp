#include "QuorvalenBacking/Samples/AttackFileLevels.h"
#include "QuorvalenBacking/Samples/AudioFileReader.h"
#include "QuorvalenBacking/Samples/BackingInstruments.h"
#include "QuorvalenBacking/Samples/BackingResources.h"
#include "QuorvalenBacking/Samples/DrumKitMap.h"
#include "QuorvalenBacking/Samples/LoadedStrings.h"
#include "QuorvalenBacking/Samples/SharedSampleSets.h"

#include "Drums/DrumResources.h"
#include "Samples/SampleFixtures.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using test::sampleFixture;
namespace fs = std::filesystem;

const char* const fixtureGuitar = R"({"name": "g", "sampleRate": 44100, "channels": 2, "openStrings": [64],
    "samples": [{"string": 1, "fret": 0, "midi": 64, "kind": "tenue", "layer": "moyen", "played": "",
                 "file": "loud.wav", "tune": 0, "peakDB": 0, "seconds": 0.1}]})";

// A complete "Backing" folder made of the fixture instrument and kit.
class BackingResourcesTest : public test::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        std::vector<std::string> instruments{
            "piano", "vibes", "brass/trumpet", "brass/trombone", "brass/trumpet-sus", "brass/trombone-sus"};
        for (const BrassColor colour : allBrassColors) {
            instruments.push_back("brass/" + std::string(rawValue(colour)));
        }
        for (const std::string_view section : BackingResources::stringSections) {
            instruments.push_back("strings/" + std::string(section) + "-sus");
            instruments.push_back("strings/" + std::string(section) + "-pizz");
        }
        for (const PercussionInstrument instrument : allPercussionInstruments) {
            instruments.push_back("percussion/" + std::string(rawValue(instrument)));
        }
        for (const std::string& name : instruments) {
            fs::create_directories(backing() / name);
            fs::copy(sampleFixture("instrument"), backing() / name);
        }
        fs::create_directories(backing() / "tamkit");
        fs::copy(sampleFixture("kit"), backing() / "tamkit");
        fs::create_directories(backing() / "guitar");
        fs::copy_file(sampleFixture("instrument/loud.wav"), backing() / "guitar" / "loud.wav");
        folder.write("Backing/guitar/guitar.json", fixtureGuitar);
    }

    fs::path backing() const { return folder / "Backing"; }
};

TEST_F(BackingResourcesTest, aCompleteFolderLoadsEverything)
{
    EXPECT_TRUE(BackingResources::missingResources(backing()).empty());
    EXPECT_TRUE(BackingResources::loadKit(backing()));
    EXPECT_TRUE(BackingResources::loadGuitar(backing()));
    for (const BackingResources::Keys keys : BackingResources::allKeys) {
        const auto source = BackingResources::loadKeys(backing(), keys);
        ASSERT_TRUE(source) << rawValue(keys);
        EXPECT_EQ(dynamic_cast<LoadedInstrument*>(source.get()) != nullptr, !isSynthesized(keys));
    }
    const auto brass = BackingResources::loadBrassInstruments(backing());
    ASSERT_TRUE(brass);
    EXPECT_EQ(brass->colours.size(), 8U);
    EXPECT_TRUE(brass->trumpetSustain && brass->tromboneSustain);
    const auto strings = BackingResources::loadStrings(backing());
    ASSERT_TRUE(strings);
    for (const StringNote::Section section : allStringSections) {
        EXPECT_TRUE(strings->pizzicato(section)) << rawValue(section);
    }
    const auto percussion = BackingResources::loadPercussion(backing());
    ASSERT_TRUE(percussion);
    // The percussion files are levelled: the note is louder or softer than the file.
    const auto note = percussion->instrument(PercussionInstrument::congas)->render(60, 100, 0.05, 44100);
    ASSERT_TRUE(note);
    EXPECT_NE(note->left[10], 0.25F);
}

// The brass set picks its colours and sustain folders, levels every file by its attack and
// falls back to the plain instruments when a folder is gone.
TEST_F(BackingResourcesTest, theBrassSetLevelsItsFilesAndPicksItsFolders)
{
    const auto folderOf = [](KeysSource* instrument) {
        const auto* loaded = dynamic_cast<LoadedInstrument*>(instrument);
        return loaded != nullptr ? loaded->directory().filename().string() : std::string("none");
    };
    const auto note = [](BrassNote::Instrument instrument, bool sustained) {
        BrassNote n;
        n.instrument = instrument;
        n.sustained = sustained;
        return n;
    };
    BrassNote harmon = note(BrassNote::Instrument::trumpet, false);
    harmon.mute = BrassMute::harmon;
    BrassNote vibrato = note(BrassNote::Instrument::trombone, true);
    vibrato.vibrato = true;
    struct Case {
        const char* removed;
        BrassNote note;
        std::string folder;
        bool vibratoInSample;
        double gainOffset;
    };
    const Case cases[] = {
        {"", harmon, "trumpet-harmon", false, -1.5},
        {"brass/trumpet-harmon", harmon, "trumpet", false, 0},
        {"", vibrato, "trombone-vib", true, 0},
        {"brass/trombone-vib", vibrato, "trombone-sus", false, 0},
        {"", note(BrassNote::Instrument::horn, true), "horn-sus", false, 0},
        {"brass/horn-sus", note(BrassNote::Instrument::horn, true), "horn", false, 0},
        {"", note(BrassNote::Instrument::tuba, false), "tuba", false, 0},
        {"brass/tuba", note(BrassNote::Instrument::tuba, false), "trombone", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.removed) + " " + c.folder);
        fs::remove_all(backing());
        SetUp();
        if (*c.removed != 0) {
            fs::remove_all(backing() / c.removed);
        }
        const auto brass = BackingResources::loadBrass(backing());
        ASSERT_TRUE(brass);
        const BrassSampleSet::Voice voice = brass->voiceFor(c.note);
        EXPECT_EQ(folderOf(voice.instrument), c.folder);
        EXPECT_EQ(voice.vibratoInSample, c.vibratoInSample);
        EXPECT_EQ(voice.gainOffset, c.gainOffset);
    }
    const auto brass = BackingResources::loadBrass(backing());
    const auto file = AudioFileReader::read(backing() / "brass/trumpet/loud.wav");
    ASSERT_TRUE(file);
    const auto gain =
        static_cast<float>(std::pow(10.0, AttackFileLevels::levelOf(file->left, file->sampleRate) / 20));
    ASSERT_NE(gain, 1.0F);
    const auto played =
        brass->voiceFor(note(BrassNote::Instrument::trumpet, false)).instrument->render(60, 100, 0.05, 44100);
    ASSERT_TRUE(played);
    EXPECT_FLOAT_EQ(played->left[10], file->left[10] * gain);
    fs::remove_all(backing() / "brass/trombone");
    EXPECT_FALSE(BackingResources::loadBrass(backing()));
}

// The string sections level their files as the brass does: a held and a plucked note come out
// at their file's attack level.
TEST_F(BackingResourcesTest, theStringSetLevelsItsFiles)
{
    const auto strings = BackingResources::loadStrings(backing());
    ASSERT_TRUE(strings);
    const auto file = AudioFileReader::read(backing() / "strings/violins-sus/loud.wav");
    ASSERT_TRUE(file);
    const auto gain =
        static_cast<float>(std::pow(10.0, AttackFileLevels::levelOf(file->left, file->sampleRate) / 20));
    ASSERT_NE(gain, 1.0F);
    for (KeysSource* section :
         {strings->sustain(StringNote::Section::violins), strings->pizzicato(StringNote::Section::celli)}) {
        ASSERT_NE(section, nullptr);
        const auto played = section->render(60, 100, 0.05, 44100);
        ASSERT_TRUE(played);
        EXPECT_FLOAT_EQ(played->left[10], file->left[10] * gain);
    }
}

TEST_F(BackingResourcesTest, aMissingFolderIsNamedAndOnlyItsSetIsLost)
{
    struct Case {
        std::string removed;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"percussion/congas", {"percussion/congas"}},
        {"strings/celli-sus", {"strings/celli-sus"}},
        {"strings/violas-pizz", {}},
        {"brass/horn", {}},
        {"brass/trumpet", {"brass/trumpet"}},
        {"tamkit", {"tamkit"}},
        {"vibes", {"vibes"}},
        {"guitar", {"guitar"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(backing());
        SetUp();
        fs::remove_all(backing() / c.removed);
        EXPECT_EQ(BackingResources::missingResources(backing()), c.missing) << c.removed;
        EXPECT_EQ(BackingResources::loadPercussion(backing()) != nullptr, c.removed != "percussion/congas");
        const auto strings = BackingResources::loadStrings(backing());
        EXPECT_EQ(strings != nullptr, c.removed != "strings/celli-sus");
        if (strings) {
            EXPECT_EQ(strings->pizzicato(StringNote::Section::violas) != nullptr,
                      c.removed != "strings/violas-pizz");
        }
        const auto brass = BackingResources::loadBrassInstruments(backing());
        EXPECT_EQ(brass.has_value(), c.removed != "brass/trumpet");
        if (brass) {
            EXPECT_EQ(brass->colours.contains(BrassColor::horn), c.removed != "brass/horn");
        }
        EXPECT_EQ(BackingResources::loadKit(backing()) != nullptr, c.removed != "tamkit");
        EXPECT_EQ(BackingResources::loadKeys(backing(), BackingResources::Keys::vibes) != nullptr,
                  c.removed != "vibes");
    }
}

TEST_F(BackingResourcesTest, aGuitarWithoutSamplesAndAnAbsentFolderAreReported)
{
    folder.write("Backing/guitar/guitar.json",
                 R"({"name": "g", "sampleRate": 44100, "channels": 2, "openStrings": [], "samples": []})");
    EXPECT_FALSE(BackingResources::loadGuitar(backing()));
    EXPECT_EQ(BackingResources::missingResources(backing()), std::vector<std::string>{"guitar"});
    EXPECT_EQ(BackingResources::missingResources(folder / "nowhere"), std::vector<std::string>{"Backing"});
    EXPECT_EQ(BackingResources::missingResources(std::nullopt), std::vector<std::string>{"Backing"});
}

TEST_F(BackingResourcesTest, theBuildTreeIsTriedBeforeTheInstallation)
{
    const fs::path bin = folder / "prefix" / "bin";
    fs::create_directories(folder / "prefix" / "share" / "quorvalen" / "Backing");
    EXPECT_EQ(BackingResources::locate(bin), folder / "prefix" / "share" / "quorvalen" / "Backing");
    fs::create_directories(bin / "resources" / "Backing");
    EXPECT_EQ(BackingResources::locate(bin), bin / "resources" / "Backing");
    EXPECT_FALSE(BackingResources::locate(folder / "elsewhere" / "bin"));
}

TEST_F(BackingResourcesTest, sharedSetsLoadOnceAndAFailedLoadIsNotRetried)
{
    fs::remove_all(backing() / "percussion" / "claves");
    SharedSampleSets sets(backing());
    EXPECT_TRUE(sets.strings());
    EXPECT_FALSE(sets.percussion());
    EXPECT_TRUE(sets.brass());
    EXPECT_EQ(sets.brass(), sets.brass());
    // No recordings lie beside this folder.
    EXPECT_FALSE(sets.bass());
    // Mending the folder later does not bring the set back.
    fs::copy(backing() / "percussion" / "congas", backing() / "percussion" / "claves");
    EXPECT_FALSE(sets.percussion());
    EXPECT_TRUE(SharedSampleSets(backing()).percussion());
}

// The percussion, strings and brass are loaded once for every render; each set of instruments
// still opens a kit, keys and guitar of its own.
TEST_F(BackingResourcesTest, instrumentSetsOverOneSharedStoreShareItsSampleSets)
{
    SharedSampleSets sets(backing());
    const auto first = BackingInstruments::open(backing(), BackingResources::Keys::piano, {}, &sets);
    const auto second = BackingInstruments::open(backing(), BackingResources::Keys::vibes, {}, &sets);
    const RenderSources a = first->sources();
    const RenderSources b = second->sources();
    ASSERT_NE(a.percussion, nullptr);
    ASSERT_NE(a.strings, nullptr);
    ASSERT_NE(a.brass, nullptr);
    EXPECT_EQ(a.percussion, b.percussion);
    EXPECT_EQ(a.strings, b.strings);
    EXPECT_EQ(a.brass, b.brass);
    EXPECT_NE(a.kit, b.kit);
    const RenderSources alone = BackingInstruments::open(backing(), BackingResources::Keys::piano)->sources();
    EXPECT_NE(alone.percussion, a.percussion) << "without the store a set loads its own";
}

TEST(BackingResourcesFolders, theBassRecordingsLieBesideTheBackingFolder)
{
    EXPECT_EQ(BackingResources::bassFolder("/usr/share/quorvalen/Backing"),
              "/usr/share/quorvalen/bass-samples");
    EXPECT_EQ(BackingResources::bassFolder("/build/resources/Backing/"), "/build/resources/bass-samples");
}

TEST_F(BackingResourcesTest, theWaltzTakeIsTheJazzStylesOnly)
{
    const fs::path committed = test::backingResources();
    const auto waltz = BackingResources::loadWaltzTake(committed, "jazz");
    ASSERT_TRUE(waltz);
    EXPECT_EQ(waltz->bars, 16);
    EXPECT_EQ(waltz->beatsPerBar, 3);
    EXPECT_FALSE(waltz->hits.empty());
    for (const std::string_view style : {"Jazz", "swing", ""}) {
        EXPECT_FALSE(BackingResources::loadWaltzTake(committed, style)) << style;
    }
    EXPECT_FALSE(BackingResources::loadWaltzTake(backing(), "jazz"));
    folder.write("Backing/takes/valse150.mid", "plain text, no MIDI header");
    EXPECT_FALSE(BackingResources::loadWaltzTake(backing(), "jazz"));
    EXPECT_TRUE(BackingResources::readTake(committed, "Blues120"));
    EXPECT_FALSE(BackingResources::readTake(committed, "absent"));
}

// The rendered folder of this build, when it has been rendered: every required resource
// opens, and a middle note of every instrument and a hit of every articulation of the kit
// sound at a sensible level.
TEST(RenderedBackingResources, everyInstrumentAndArticulationSounds)
{
    const fs::path rendered = QV_RENDERED_BACKING_DIR;
    if (!fs::exists(rendered / ".rendered")) {
        GTEST_SKIP() << "the backing instruments are not rendered (target backing-samples)";
    }
    ASSERT_EQ(BackingResources::missingResources(rendered), std::vector<std::string>{});
    const auto rmsDecibels = [](const std::vector<float>& samples) {
        double sum = 0;
        for (const float value : samples) {
            sum += static_cast<double>(value) * value;
        }
        return 10 * std::log10(sum / static_cast<double>(std::max<std::size_t>(samples.size(), 1)) + 1e-20);
    };
    std::vector<std::string> folders{"piano", "vibes", "brass/trumpet", "brass/trombone",
                                     "brass/trumpet-sus"};
    for (const BrassColor colour : allBrassColors) {
        folders.push_back("brass/" + std::string(rawValue(colour)));
    }
    for (const std::string_view section : BackingResources::stringSections) {
        folders.push_back("strings/" + std::string(section) + "-sus");
        folders.push_back("strings/" + std::string(section) + "-pizz");
    }
    for (const std::string& name : folders) {
        const auto instrument = BackingResources::openInstrument(rendered, name);
        ASSERT_TRUE(instrument) << name;
        const auto& zones = instrument->instrument().zones;
        const std::int64_t middle = (zones.front().lowKey + zones.back().highKey) / 2;
        const auto note = instrument->render(static_cast<int>(middle), 100, 0.5, 44100);
        ASSERT_TRUE(note) << name;
        EXPECT_GT(rmsDecibels(note->left), -45) << name;
        EXPECT_LT(rmsDecibels(note->left), -6) << name;
    }
    const auto kit = BackingResources::loadKit(rendered);
    ASSERT_TRUE(kit);
    for (const auto& names : {std::vector(DrumKitMap::names.begin(), DrumKitMap::names.end()),
                              std::vector(DrumKitMap::brushNames.begin(), DrumKitMap::brushNames.end())}) {
        for (const std::string_view name : names) {
            const auto file = kit->kit().pick(name, 100, 0, 0);
            ASSERT_TRUE(file) << name;
            const auto audio = AudioFileReader::read(rendered / "tamkit" / *file);
            ASSERT_TRUE(audio) << name;
            EXPECT_GT(rmsDecibels(audio->left), -50) << name;
        }
    }
    const auto guitar = BackingResources::loadGuitar(rendered);
    ASSERT_TRUE(guitar);
    LoadedGuitar::RoundRobin counters;
    for (const auto kind :
         {GuitarInstrument::Kind::tenue, GuitarInstrument::Kind::etouffee, GuitarInstrument::Kind::morte}) {
        for (int string = 1; string <= 6; ++string) {
            const auto note = guitar->render(string, 5, kind, 90, 0.3, 44100, 0.05, counters);
            ASSERT_TRUE(note) << string;
            EXPECT_GT(rmsDecibels(*note), -50) << string;
        }
    }
    const auto percussion = BackingResources::loadPercussion(rendered);
    ASSERT_TRUE(percussion);
    for (const auto& [which, instrument] : percussion->instruments()) {
        const auto note = instrument->render(60, 100, 2, 44100);
        ASSERT_TRUE(note) << rawValue(which);
        EXPECT_GT(rmsDecibels(note->left), -50) << rawValue(which);
    }
}

} // namespace
} // namespace qv
