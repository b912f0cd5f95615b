#include "ScoreFixtures.h"

#include "Scores/ScoreLibrary.h"

#include "QuorvalenModels/Score/ScoreJson.h"
#include "Shell/Localization/Localizer.h"
#include "TestSupport/QtTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

using test::makeScore;

class ScoreLibraryTest : public test::TemporaryFolderTest {
protected:
    std::filesystem::path scores() const { return folder / "Partitions"; }
    std::unique_ptr<ScoreLibrary> make(const std::optional<std::filesystem::path>& at = std::nullopt)
    {
        return std::make_unique<ScoreLibrary>(at.value_or(scores()), std::nullopt, clock.clock());
    }
    // A document as written before marks existed: no marks member at all.
    void writeOlderDocument(const Score& score) const
    {
        nlohmann::json json = toJson(score);
        json.erase("marks");
        folder.write(scores() / (score.id().toString() + ".quorvalen"), json.dump());
    }
    static std::vector<ScoreSections::Section> verseAndChorus()
    {
        std::vector<ScoreSections::Section> sections(2);
        sections[0] = {"Verse", 1, 2};
        sections[1] = {"Chorus", 3};
        return sections;
    }

    test::SteppingClock clock;
};

TEST_F(ScoreLibraryTest, AFreshAccountHasNoFolderUntilTheFirstSave)
{
    auto library = make();
    EXPECT_TRUE(library->scores().empty());
    EXPECT_FALSE(std::filesystem::exists(scores()));

    const Score score = makeScore("Groove");
    ASSERT_TRUE(library->save(score));
    ASSERT_EQ(library->scores().size(), 1u);
    EXPECT_EQ(library->scores().front().id(), score.id());
    EXPECT_GT(library->scores().front().modified, score.modified);
    EXPECT_TRUE(std::filesystem::exists(scores() / (score.id().toString() + ".quorvalen")));
}

TEST_F(ScoreLibraryTest, RepeatsAnOlderDocumentKeptInSectionsMoveToMarksOnceButASongOrderStays)
{
    std::vector<Score> written;
    for (const bool ordered : {false, true}) {
        Score score = makeScore(ordered ? "Ordered" : "Older", 24);
        score.sections = ordered
                             ? ScoreSections(verseAndChorus(), std::vector<std::string>{"Chorus", "Verse"})
                             : ScoreSections(verseAndChorus());
        writeOlderDocument(score);
        written.push_back(score);
    }
    auto library = make();
    for (const bool ordered : {false, true}) {
        const Score* listed = library->score(written[ordered].id());
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->sections.sections().empty(), !ordered) << ordered;
        EXPECT_EQ(listed->marks.isEmpty(), ordered) << ordered;
    }
    const Score moved = *library->score(written[0].id());
    EXPECT_EQ(moved.modified, written[0].modified) << "keeps its place in the list";
    EXPECT_FALSE(moved.writtenBeforeMarks);

    // Moved once: sections the user names on the moved score afterwards stay sections.
    Score named = moved;
    named.marks = ScoreMarks();
    named.sections = ScoreSections({{"Verse", 1, 2}});
    ASSERT_TRUE(library->save(named));
    ASSERT_NE(make()->score(named.id()), nullptr);
    EXPECT_EQ(make()->score(named.id())->sections, named.sections);
}

TEST_F(ScoreLibraryTest, DocumentsWrittenNowKeepTheirSectionsWhenCopiedIntoAnEmptyFolder)
{
    Score score = makeScore("Verse and chorus", 24);
    score.sections = ScoreSections(verseAndChorus());
    ASSERT_TRUE(make()->save(score));

    // A restore, a move to another machine, a synced folder: only the documents go along.
    const std::filesystem::path copy = folder / "Restored";
    std::filesystem::create_directories(copy);
    for (const auto& entry : std::filesystem::directory_iterator(scores())) {
        if (entry.path().extension() == ".quorvalen")
            std::filesystem::copy_file(entry.path(), copy / entry.path().filename());
    }
    const auto keepsItsSections = [&](const ScoreLibrary& library, const char* step) {
        const Score* listed = library.score(score.id());
        ASSERT_NE(listed, nullptr) << step;
        EXPECT_EQ(listed->sections, score.sections) << step;
        EXPECT_TRUE(listed->marks.isEmpty()) << step;
    };
    auto library = make(copy);
    keepsItsSections(*library, "listed");
    library->reload();
    keepsItsSections(*library, "reloaded");
    ASSERT_TRUE(library->rename(score.id(), QStringLiteral("Renamed")));
    keepsItsSections(*library, "saved");
    keepsItsSections(*make(copy), "reopened");
}

TEST_F(ScoreLibraryTest, AFolderMarkedByAnEarlierBuildKeepsItsSectionsAndTheirDocumentsCarryMarks)
{
    Score score = makeScore("Named", 24);
    score.sections = ScoreSections(verseAndChorus());
    writeOlderDocument(score);
    folder.write(scores() / ".repeats-in-marks", "");

    const auto library = make();
    const Score* listed = library->score(score.id());
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->sections, score.sections);
    EXPECT_TRUE(listed->marks.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(scores() / ".repeats-in-marks"));
    EXPECT_FALSE(ScoreStore::load(scores() / (score.id().toString() + ".quorvalen")).writtenBeforeMarks);
    EXPECT_EQ(make()->score(score.id())->sections, score.sections);
}

// The mark stays while a document could not be rewritten, so the next listing tries again;
// once every document was, it goes.
TEST_F(ScoreLibraryTest, AFolderMarkedByAnEarlierBuildKeepsItsMarkUntilEveryDocumentIsRewritten)
{
    Score score = makeScore("Named", 24);
    score.sections = ScoreSections(verseAndChorus());
    // Listed from a copy under another name; the place its rewrite goes to holds another score.
    nlohmann::json json = toJson(score);
    json.erase("marks");
    folder.write(scores() / "copy.quorvalen", json.dump());
    const Score other = makeScore("Other");
    const Bytes bytes = ScoreStore::encode(other);
    const std::filesystem::path blocked = scores() / (score.id().toString() + ".quorvalen");
    folder.write(blocked, std::string(bytes.begin(), bytes.end()));
    folder.write(scores() / ".repeats-in-marks", "");

    ASSERT_NE(make()->score(score.id()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(scores() / ".repeats-in-marks")) << "a rewrite failed";

    std::filesystem::remove(blocked);
    ASSERT_NE(make()->score(score.id()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(scores() / ".repeats-in-marks"));
    EXPECT_FALSE(ScoreStore::load(blocked).writtenBeforeMarks);
}

TEST_F(ScoreLibraryTest, ASavedScoreKeepsItsSectionsThroughEverySaveAndListing)
{
    auto library = make();
    EXPECT_FALSE(std::filesystem::exists(scores())) << "a fresh account";
    Score score = makeScore("Verse only", 8);
    score.sections = ScoreSections({{"Verse", 3, 2}});
    ASSERT_TRUE(library->save(score));
    ASSERT_TRUE(library->rename(score.id(), QStringLiteral("Renamed")));
    const auto reloaded = make();
    for (const ScoreLibrary* listing : {library.get(), reloaded.get()}) {
        const Score* listed = listing->score(score.id());
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->sections, score.sections);
        EXPECT_TRUE(listed->marks.isEmpty());
    }
}

TEST_F(ScoreLibraryTest, OnlyTheExactLowerCaseExtensionIsListed)
{
    const Score score = makeScore("Loud");
    const Bytes bytes = ScoreStore::encode(score);
    folder.write("Partitions/" + score.id().toString() + ".QUORVALEN",
                 std::string(bytes.begin(), bytes.end()));
    auto library = make();
    EXPECT_TRUE(library->scores().empty());
    EXPECT_TRUE(library->failures().empty());
}

TEST_F(ScoreLibraryTest, RenameByIdentifierWritesOnlyAChangeAndRenameOfAScoreAlwaysWrites)
{
    auto library = make();
    ASSERT_TRUE(library->save(makeScore("Blues")));
    const Score saved = library->scores().front();

    EXPECT_TRUE(library->rename(saved.id(), QStringLiteral("Blues")));
    EXPECT_EQ(library->scores().front().modified, saved.modified);
    EXPECT_FALSE(library->rename(saved.id(), QStringLiteral(" \n ")));
    EXPECT_FALSE(library->rename(Uuid::random(), QStringLiteral("Other")));

    EXPECT_TRUE(library->rename(saved.id(), QStringLiteral("  Slow blues\n")));
    EXPECT_EQ(library->scores().front().title, "Slow blues");

    const Timestamp before = library->scores().front().modified;
    library->renameScore(library->scores().front(), QStringLiteral("Slow blues"));
    library->finishWork();
    EXPECT_GT(library->scores().front().modified, before);
    library->renameScore(library->scores().front(), QStringLiteral("   "));
    library->finishWork();
    EXPECT_EQ(library->scores().front().title, "Slow blues");
}

TEST_F(ScoreLibraryTest, AFailedSaveLeavesItsMessageUntilALaterSuccess)
{
    auto library = make();
    ASSERT_TRUE(library->save(makeScore("First")));
    // A file where a document of the same name must go cannot be replaced.
    const Score blocked = makeScore("Blocked");
    folder.write("Partitions/" + blocked.id().toString() + ".quorvalen", "not a document");
    library->reload();
    const auto listed = library->scores();

    EXPECT_FALSE(library->save(blocked));
    ASSERT_TRUE(library->errorText().has_value());
    EXPECT_TRUE(library->errorText()->startsWith(localizedFormat("scores.error.save", {std::string()})));
    EXPECT_EQ(library->scores().size(), listed.size());

    QSignalSpy cleared(library.get(), &ScoreLibrary::errorTextChanged);
    ASSERT_TRUE(library->save(makeScore("Second")));
    EXPECT_FALSE(library->errorText().has_value());
    EXPECT_EQ(cleared.size(), 1);

    EXPECT_FALSE(library->save(blocked));
    ASSERT_TRUE(library->remove(library->scores().front()));
    EXPECT_FALSE(library->errorText().has_value()) << "a removal that succeeds clears it too";
}

TEST_F(ScoreLibraryTest, ACopiedDocumentIsAFailureAndGoesWithTheScoreWhenItIsDeleted)
{
    auto library = make();
    ASSERT_TRUE(library->save(makeScore("Original")));
    const Score score = library->scores().front();
    std::filesystem::copy_file(scores() / (score.id().toString() + ".quorvalen"),
                               scores() / "Copy.quorvalen");
    library->reload();
    ASSERT_EQ(library->scores().size(), 1u);
    ASSERT_EQ(library->failures().size(), 1u);
    EXPECT_EQ(library->failures().front().path.filename(), "Copy.quorvalen");

    EXPECT_TRUE(library->remove(score));
    library->reload();
    EXPECT_TRUE(library->scores().empty());
    EXPECT_TRUE(library->failures().empty());
}

TEST_F(ScoreLibraryTest, OldDocumentsMoveInWithoutOverwritingAndTheOldFolderGoesWhenEmpty)
{
    const Score kept = makeScore("Kept");
    const Score clash = makeScore("Clash");
    const auto document = [](const Score& score) {
        const Bytes bytes = ScoreStore::encode(score);
        return std::string(bytes.begin(), bytes.end());
    };
    folder.write("Old/" + kept.id().toString() + ".quorvalen", document(kept));
    folder.write("Old/" + clash.id().toString() + ".quorvalen", document(clash));
    Score newer = clash;
    newer.title = "Newer";
    folder.write("Partitions/" + clash.id().toString() + ".quorvalen", document(newer));

    ScoreLibrary library(scores(), folder / "Old", clock.clock());
    EXPECT_EQ(library.scores().size(), 2u);
    EXPECT_EQ(library.score(clash.id())->title, "Newer");
    EXPECT_TRUE(std::filesystem::exists(folder / "Old" / (clash.id().toString() + ".quorvalen")));

    std::filesystem::remove(folder / "Old" / (clash.id().toString() + ".quorvalen"));
    const Score last = makeScore("Last");
    folder.write("Old/" + last.id().toString() + ".quorvalen", document(last));
    ScoreLibrary again(scores(), folder / "Old", clock.clock());
    EXPECT_EQ(again.scores().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(folder / "Old"));
}

// What a library lists, in its order.
std::vector<std::string> listedBy(const ScoreLibrary& library)
{
    std::vector<std::string> lines;
    for (const Score& score : library.scores())
        lines.push_back(score.title + (score.marks.hasNavigation() ? " with marks" : ""));
    for (const ScoreStore::Failure& failure : library.failures())
        lines.push_back(failure.path.filename().string() + ": "
                        + std::to_string(static_cast<int>(failure.problem.kind)) + " "
                        + std::to_string(failure.problem.number));
    return lines;
}

// The folder is read on the library's own thread: nothing is listed before the main
// thread takes in what was read, what has been read is listed as it comes, older documents
// are moved over to marks on the way, and what waited for the reading runs once it ends.
TEST_F(ScoreLibraryTest, ReadInTheBackgroundTheFolderIsListedAsAReadingThatWaitsListsIt)
{
    {
        auto writer = make();
        for (const char* title : {"One", "Two", "Three"})
            ASSERT_TRUE(writer->save(makeScore(title)));
        std::filesystem::copy_file(scores() / (writer->scores().back().id().toString() + ".quorvalen"),
                                   scores() / "Copy.quorvalen");
    }
    folder.write("Partitions/Damaged.quorvalen", "not a document");
    Score older = makeScore("Older", 24);
    older.sections = ScoreSections(verseAndChorus());
    writeOlderDocument(older);

    ScoreLibrary library(scores(), std::nullopt, clock.clock(), nullptr, ScoreLibrary::Reading::inBackground);
    QSignalSpy progress(&library, &ScoreLibrary::readingChanged);
    EXPECT_TRUE(library.isReading());
    EXPECT_TRUE(library.scores().empty());
    EXPECT_TRUE(library.failures().empty());
    bool waited = false;
    library.whenRead([&] {
        waited = true;
        EXPECT_FALSE(library.isReading());
    });
    EXPECT_FALSE(waited);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !library.isReading(); }, test::patientMilliseconds));
    EXPECT_TRUE(waited);
    EXPECT_EQ(library.documentsRead(), 6u);
    EXPECT_EQ(library.documentsToRead(), 6u);
    EXPECT_GE(progress.size(), 2);
    EXPECT_EQ(listedBy(library), listedBy(*make()));
    EXPECT_TRUE(library.score(older.id())->marks.hasNavigation());
    bool atOnce = false;
    library.whenRead([&] { atOnce = true; });
    EXPECT_TRUE(atOnce);
}

// A save encodes and writes off the main thread and reads back only its own document, in
// its sorted place; the folder's other documents are not read again.
TEST_F(ScoreLibraryTest, ASaveListsTheDocumentItWroteWithoutReadingTheOthersAgain)
{
    auto library = make();
    ASSERT_TRUE(library->save(makeScore("Other")));
    Score behind = library->scores().front();
    behind.title = "Changed behind the library";
    const Bytes bytes = ScoreStore::encode(behind);
    folder.write(scores() / (behind.id().toString() + ".quorvalen"), std::string(bytes.begin(), bytes.end()));

    const Score score = makeScore("Groove");
    std::optional<bool> saved;
    QSignalSpy changes(library.get(), &ScoreLibrary::changed);
    library->save(score, [&](bool succeeded) { saved = succeeded; });
    EXPECT_FALSE(saved.has_value());
    EXPECT_EQ(library->score(score.id()), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.has_value(); }, test::patientMilliseconds));
    EXPECT_TRUE(*saved);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(listedBy(*library), (std::vector<std::string>{"Groove", "Other"}));
    library->reload();
    EXPECT_EQ(listedBy(*library), (std::vector<std::string>{"Groove", "Changed behind the library"}));
}

// Writes asked for reach the disk even when the library goes away before they are done.
TEST_F(ScoreLibraryTest, WritesAskedForAreFinishedWhenTheLibraryGoesAway)
{
    std::vector<Score> written;
    {
        auto library = make();
        for (int i = 0; i < 20; ++i) {
            written.push_back(makeScore("Score " + std::to_string(i), 200));
            library->save(written.back(), {});
        }
    }
    ASSERT_EQ(make()->scores().size(), written.size());
    for (const Score& score : written)
        EXPECT_EQ(ScoreStore::load(scores() / (score.id().toString() + ".quorvalen")).title, score.title);
}

} // namespace
} // namespace qv
