#include "ScoreFixtures.h"

#include "Scores/InterchangeImporters.h"
#include "Scores/ScoreImport.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace qv {
namespace {

using test::makeScore;

class ScriptedImportDialogs final : public ScoreImportDialogs {
public:
    std::optional<QString> chooseImportFile() override { return file; }
    std::optional<TrackAnswer> askTrack(const std::vector<GuitarProTrack>& tracks, bool hasDrums) override
    {
        offered = tracks;
        offeredDrums = hasDrums;
        return answer;
    }
    std::optional<QString> file;
    std::optional<TrackAnswer> answer;
    std::vector<GuitarProTrack> offered;
    bool offeredDrums = false;
};

GuitarProTrack track(int index, const std::string& name, bool bass, bool drums = false)
{
    return {index, name, bass ? 4 : 6, bass, drums};
}

class ScoreImportTest : public test::TemporaryFolderTest {
protected:
    // Readers that record what they were asked and make a score titled as given.
    ScoreImporters importers(std::vector<GuitarProTrack> tracks)
    {
        ScoreImporters made;
        made.musicXML = [this](const Bytes&, const std::string& title, Timestamp, const auto&) {
            reader = "musicxml";
            return ScoreImporters::Result(makeScore(title));
        };
        made.guitarProTracks = [tracks](const Bytes&) { return ScoreImporters::Tracks(tracks); };
        made.guitarProTrack = [this](const Bytes&, int chosen, std::optional<int> drums,
                                     const std::string& title, Timestamp, const auto&) {
            reader = "gp";
            imported = {chosen, drums};
            return ScoreImporters::Result(makeScore(title));
        };
        return made;
    }
    ScoreImport::Outcome importFile(const std::string& name, ScoreImporters readers)
    {
        ScoreImport import(library, dialogs, std::move(readers));
        return import.importFile(QString::fromStdString(folder.write(name, "data").string()));
    }

    test::SteppingClock clock;
    ScoreLibrary library{folder / "Partitions", std::nullopt, clock.clock()};
    ScriptedImportDialogs dialogs;
    std::string reader;
    std::pair<int, std::optional<int>> imported;
};

TEST_F(ScoreImportTest, TheExtensionChoosesTheReaderAndOnlyTheLastOneLeavesTheTitle)
{
    const struct {
        std::string name;
        std::string reader;
        std::string title;
    } cases[] = {
        {"Song.final.GP5", "gp", "Song.final"}, {"Walk.gpx", "gp", "Walk"},
        {"Line.musicxml", "musicxml", "Line"},  {"Line.xml", "musicxml", "Line"},
        {"Other.txt", "musicxml", "Other"},
    };
    for (const auto& one : cases) {
        const ScoreImport::Outcome outcome = importFile(one.name, importers({track(0, "Bass", true)}));
        ASSERT_TRUE(std::holds_alternative<ScoreImport::Imported>(outcome)) << one.name;
        EXPECT_EQ(reader, one.reader) << one.name;
        EXPECT_EQ(std::get<ScoreImport::Imported>(outcome).score.title, one.title) << one.name;
    }
    EXPECT_EQ(library.scores().size(), std::size(cases));
}

TEST_F(ScoreImportTest, AnAmbiguousChoiceOffersBassTracksFirstAndNeverDrums)
{
    dialogs.answer = ScoreImportDialogs::TrackAnswer{2, false};
    const ScoreImport::Outcome outcome =
        importFile("Band.gp", importers({track(0, "Guitar", false), track(1, "Drums", false, true),
                                         track(2, "Bass", true), track(3, "", true)}));
    ASSERT_TRUE(std::holds_alternative<ScoreImport::Imported>(outcome));
    std::vector<int> offered;
    for (const GuitarProTrack& one : dialogs.offered)
        offered.push_back(one.index);
    EXPECT_EQ(offered, (std::vector<int>{2, 3, 0}));
    EXPECT_TRUE(dialogs.offeredDrums);
    EXPECT_EQ(imported, (std::pair<int, std::optional<int>>{2, std::nullopt}));
    EXPECT_EQ(ScoreImport::trackTitle(dialogs.offered[1]), QStringLiteral("4 · 4 strings"));
    GuitarProTrack single = dialogs.offered[1];
    single.stringCount = 1;
    EXPECT_EQ(ScoreImport::trackTitle(single), QStringLiteral("4 · 1 string")) << "one string is one string";
}

TEST_F(ScoreImportTest, OnlyDrumsImportTheFirstDrumsTrackAsBothAndAClearChoiceAsksNothing)
{
    importFile("Kit.gp5", importers({track(0, "Piano", false, true), track(1, "Kit", false, true)}));
    EXPECT_EQ(imported, (std::pair<int, std::optional<int>>{0, 0}));

    ScoreImporters readers = importers({track(0, "Drums", false, true), track(1, "Bass", true)});
    readers.guitarProCandidate = [](const std::vector<GuitarProTrack>&) { return std::optional<int>(1); };
    importFile("Duo.gp5", readers);
    EXPECT_EQ(imported, (std::pair<int, std::optional<int>>{1, 0}));
    EXPECT_TRUE(dialogs.offered.empty());
}

TEST_F(ScoreImportTest, RefusalsAndCancellationsWriteNothing)
{
    ScoreImporters failing;
    failing.musicXML = [](const Bytes&, const std::string&, Timestamp, const auto&) {
        return ScoreImporters::Result(ImportFailure::empty);
    };
    failing.guitarProTracks = [](const Bytes&) { return ScoreImporters::Tracks(ImportFailure::locked); };
    failing.guitarProTrack = [](const Bytes&, int, std::optional<int>, const std::string&, Timestamp,
                                const auto&) { return ScoreImporters::Result(ImportFailure::unreadable); };
    const auto refusal = [](const ScoreImport::Outcome& outcome) {
        const auto* refused = std::get_if<ScoreImport::Refused>(&outcome);
        return refused ? refused->message : QString();
    };
    EXPECT_EQ(refusal(importFile("a.musicxml", failing)), localized("scores.import.empty"));
    EXPECT_EQ(refusal(importFile("a.gp", failing)), localized("scores.import.gp.locked"));
    EXPECT_EQ(refusal(importFile("a.gp", {})), localized("scores.import.unavailable"));
    EXPECT_EQ(refusal(importFile("a.xml", {})), localized("scores.import.unavailable"));

    dialogs.answer.reset();
    EXPECT_TRUE(std::holds_alternative<ScoreImport::Cancelled>(
        importFile("Band.gp", importers({track(0, "Guitar", false), track(1, "Bass", true)}))));
    ScoreImport import(library, dialogs, {});
    EXPECT_TRUE(std::holds_alternative<ScoreImport::Cancelled>(import.importScore()));
    EXPECT_TRUE(library.scores().empty());

    // A named pipe would block the import and a link to a device would read without end:
    // both are refused before any reader runs.
    const auto pipe = folder / "pipe.musicxml";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zeros.gp5");
    reader.clear();
    ScoreImport guarded(library, dialogs, importers({track(0, "Bass", true)}));
    for (const char* name : {"pipe.musicxml", "zeros.gp5"})
        EXPECT_EQ(refusal(guarded.importFile(QString::fromStdString((folder / name).string()))),
                  localized("scores.import.unreadable"))
            << name;
    EXPECT_TRUE(reader.empty());
}

TEST_F(ScoreImportTest, WhatTheReaderCutIsToldWithTheScoreAndOversizedFilesAreRefused)
{
    ScoreImporters readers = importers({});
    readers.musicXML = [](const Bytes&, const std::string& title, Timestamp, const auto&) {
        return ScoreImporters::Result(ImportedScore(makeScore(title), ImportWarnings{2, true}));
    };
    const auto outcome = importFile("Cut.musicxml", readers);
    const auto* imported = std::get_if<ScoreImport::Imported>(&outcome);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->warning, QString::fromStdString(localizedCount("scores.import.warning.notesCut", 2))
                                     + "\n" + localized("scores.import.warning.textsCut"));
    EXPECT_TRUE(
        std::get<ScoreImport::Imported>(importFile("Clean.musicxml", importers({}))).warning.isEmpty());

    readers.musicXML = [](const Bytes&, const std::string&, Timestamp, const auto&) {
        return ScoreImporters::Result(ImportFailure::tooLarge);
    };
    const auto refused = importFile("Huge.musicxml", readers);
    ASSERT_TRUE(std::holds_alternative<ScoreImport::Refused>(refused));
    EXPECT_EQ(std::get<ScoreImport::Refused>(refused).message, localized("scores.import.tooLarge"));
}

TEST(ScoreImportSectionsTest, LabelsMapOntoTheCanonicalSectionNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"verse 2", "Verse 2"},       {"CHORUS", "Chorus"},   {"  Intro\n", "Intro"}, {"b", "B"},
        {"Pre-chorus", "Pre-chorus"}, {" Coda 3 ", "Coda 3"},
    };
    for (const auto& [label, expected] : cases)
        EXPECT_EQ(ScoreImport::canonicalSectionLabel(label), expected) << label;
}

// The library's own Guitar Pro reader over the shared corpus, when present: its automatic
// choice weighs what the track list does not show (tunings, note counts).
TEST(ScoreImportTrackChoiceTest, TheAutomaticTrackIsTheFourStringBassOverABassySound)
{
    const std::filesystem::path file =
        std::filesystem::path(QV_CORPORA_DIR) / "guitarpro" / "gp5" / "canon.gp5";
    if (!std::filesystem::exists(file)) {
        GTEST_SKIP() << "no Guitar Pro corpus at " << file.string();
    }
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    const ScoreImporters importers = interchangeImporters();
    const ScoreImporters::Tracks listed = importers.guitarProTracks(bytes);
    ASSERT_TRUE(std::holds_alternative<std::vector<GuitarProTrack>>(listed));
    const auto& tracks = std::get<std::vector<GuitarProTrack>>(listed);
    const std::optional<int> chosen = importers.guitarProCandidate(tracks);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(tracks[static_cast<std::size_t>(*chosen)].name, "Track 8");
    EXPECT_EQ(tracks[static_cast<std::size_t>(*chosen)].stringCount, 4);
}

} // namespace
} // namespace qv
