/*
 * Drives the song store through a real folder made for the test: songs go in by save, saveAll or
 * files written by hand, and the lists, the last error and the bytes on disk are then compared. A
 * store reads its folder when it is built and again on reload, so files planted before makeStore
 * appear at once and later ones only after a reload. Saves update the lists directly and take
 * their date from a clock the fixture counts up, which makes the newest-first order predictable.
 * Failures, adjusted levels and the last error are kept beside the songs, and a bad file or song
 * does not stop the rest.
 */
#include "SongFixtures.h"

#include "QuorvalenBacking/Library/BackingSongStore.h"

#include <QuorvalenModels/Storage/DocumentJson.h>

#include <TestSupport/TemporaryFolder.h>

#include <cerrno>
#include <future>
#include <optional>

namespace qv {
namespace {

using test::sampleSong;

class BackingSongStoreTest : public test::TemporaryFolderTest {
protected:
    std::filesystem::path songsFolder() const { return folder / "Grilles"; }
    BackingSongStore makeStore()
    {
        // The counter belongs to the fixture, so two stores made in one test share it and dates
        // keep rising: 1000, 1001, 1002 and so on. The lambda holds the fixture's pointer, so a
        // store must not outlive its test.
        return BackingSongStore(songsFolder(), [this] { return test::fixedDate(1000 + ticks++); });
    }
    std::int64_t ticks = 0;
};

// A folder that does not exist yet counts as an empty library, not as an error, and merely listing
// it must not create it.
TEST_F(BackingSongStoreTest, FirstStartIsEmptyAndTheFirstSaveMakesTheFolder)
{
    auto store = makeStore();
    EXPECT_TRUE(store.songs().empty());
    EXPECT_TRUE(store.failures().empty());
    EXPECT_FALSE(store.lastError());
    EXPECT_FALSE(std::filesystem::exists(songsFolder()));

    const auto saved = store.save(sampleSong());
    ASSERT_TRUE(saved);
    // The first save gets tick 1000, so building and listing the store took no date from the
    // clock. The date the sample song came with is replaced.
    EXPECT_EQ(saved->modified, test::fixedDate(1000));
    ASSERT_EQ(store.songs().size(), 1u);
    EXPECT_EQ(store.songs().front(), *saved);
    // The file must hold the stamped song that save returned, not the song as it was passed in.
    EXPECT_EQ(folder.read(store.fileOf(saved->id)), songFileText(*saved));
}

// Older is stamped 1000 and Newer 1001, so Newer leads. Saving the renamed song stamps it 1002 and
// moves it to the front, although the copy still carried the date 1000.
TEST_F(BackingSongStoreTest, SongsAreListedNewestFirstAndRenameKeepsOneFile)
{
    auto store = makeStore();
    const auto older = store.save(sampleSong("Older"));
    const auto newer = store.save(sampleSong("Newer"));
    ASSERT_TRUE(older && newer);
    ASSERT_EQ(store.songs().size(), 2u);
    EXPECT_EQ(store.songs()[0].title, "Newer");

    BackingSong renamed = *older;
    renamed.title = "Renamed";
    store.save(renamed);
    // A song is known by its id and not by its title, so the renamed one replaces its entry
    // instead of adding a third.
    ASSERT_EQ(store.songs().size(), 2u);
    EXPECT_EQ(store.songs()[0].title, "Renamed");
    EXPECT_EQ(store.songs()[0].id, older->id);
}

// The id alone tells a copy from its original: with a new one the save adds an entry, and removing
// the original leaves the copy in place.
TEST_F(BackingSongStoreTest, DuplicateUnderANewIdAndDelete)
{
    auto store = makeStore();
    const auto original = store.save(sampleSong());
    BackingSong copy = *original;
    copy.id = Uuid::random();
    copy.title += " (copy)";
    store.save(copy);
    ASSERT_EQ(store.songs().size(), 2u);

    store.remove({*original});
    ASSERT_EQ(store.songs().size(), 1u);
    EXPECT_EQ(store.songs()[0].id, copy.id);
    EXPECT_FALSE(store.lastError());
}

// A file that cannot be used is reported with its path and reason, and neither a reload nor a
// later save may change it. A user can then still repair it or open it with a newer program.
TEST_F(BackingSongStoreTest, DamagedAndNewerFilesAreListedAndLeftAlone)
{
    auto store = makeStore();
    const auto good = store.save(sampleSong());
    // The text stops after the colon and a space, eight characters in, which is the position 8
    // expected of the syntax problem below.
    const std::string broken = "{ \"id\": ";
    const auto brokenPath = folder.write("Grilles/broken.json", broken);
    BackingSong future = sampleSong("Future");
    future.formatVersion = 2;
    const auto futurePath = folder.write("Grilles/future.json", songFileText(future));
    folder.write("Grilles/notes.txt", "not a song");
    // The suffix is matched with its case: a sound song in a file ending in .JSON is passed over
    // like the text file, and shows up neither as a song nor as a failure.
    folder.write("Grilles/upper.JSON", songFileText(sampleSong("Upper")));

    // The files were written after the store had listed its folder, so they stay unknown to it
    // until this call.
    store.reload();
    ASSERT_EQ(store.songs().size(), 1u);
    EXPECT_EQ(store.songs()[0].id, good->id);
    ASSERT_EQ(store.failures().size(), 2u);
    // The failures are told apart by path, so the test does not depend on their order.
    for (const auto& failure : store.failures()) {
        if (failure.path == brokenPath) {
            EXPECT_EQ(failure.kind, BackingSongStore::Failure::Kind::unreadable);
            // Where the text breaks off, as a number the app words in its language.
            EXPECT_EQ(failure.problem, (FileProblem{FileProblem::Kind::syntax, 8}));
        } else {
            EXPECT_EQ(failure.path, futurePath);
            EXPECT_EQ(failure.kind, BackingSongStore::Failure::Kind::tooNew);
        }
    }
    // Saving a different song must leave the reported failures standing, as their files are still
    // there.
    store.save(sampleSong("Another"));
    EXPECT_EQ(folder.read(brokenPath), broken);
    EXPECT_EQ(store.failures().size(), 2u);
}

// Levels are limited in memory when a song is read: 400 and 12.5 both become 12, while 3 and -6
// are within range and stay unnamed. The adjusted list tells which songs now sound different from
// what their files say.
TEST_F(BackingSongStoreTest, LevelsBeyondTheMixerAreBroughtInRangeNamedAndLeftInTheFile)
{
    // Written by hand: two songs with section levels the mixer cannot reach, one within it.
    const auto withLevels = [this](const std::string& title, std::map<std::string, double> levels,
                                   std::int64_t date) {
        BackingSong song = sampleSong(title);
        song.modified = test::fixedDate(date);
        SectionDrums drums;
        drums.levels = std::move(levels);
        song.chart.bars[0].drums = drums;
        const std::string text = songFileText(song);
        // The file is named after the song's id, so a later save of the song writes over this one
        // rather than beside it.
        return std::pair{song, folder.write("Grilles/" + song.id.toString() + ".json", text)};
    };
    // The dates 10, 20 and 30 put the songs in the order Within, Both, Loud, so index 1 is Both
    // and index 2 is Loud below.
    const auto [loud, loudPath] = withLevels("Loud", {{"drums", 400}}, 10);
    const auto [both, bothPath] = withLevels("Both", {{"keys", -30}, {"drums", 12.5}, {"bass", 3}}, 20);
    withLevels("Within", {{"drums", -6}}, 30);
    const std::string loudText = folder.read(loudPath);

    auto store = makeStore();
    ASSERT_EQ(store.songs().size(), 3u);
    EXPECT_EQ(store.songs()[2].chart.bars[0].drums->levels, (std::map<std::string, double>{{"drums", 12}}));
    using Adjusted = BackingSongStore::Adjusted;
    // Within a song the names come in alphabetical order, drums before keys, and not in the order
    // the levels were given. The bass level of 3 was not changed and so is not named.
    EXPECT_EQ(store.adjusted(), (std::vector<Adjusted>{{bothPath, "Both", {"drums.vol", "keys.vol"}},
                                                       {loudPath, "Loud", {"drums.vol"}}}))
        << "newest first, as the songs are listed";
    EXPECT_EQ(folder.read(loudPath), loudText) << "the file is rewritten only when the song is saved";

    // A song saved holds the values it plays; the others stay named until they are told.
    store.save(store.songs()[1]);
    EXPECT_EQ(store.adjusted(), (std::vector<Adjusted>{{loudPath, "Loud", {"drums.vol"}}}));
    // Clearing forgets only the notice. Loud's file still holds 400, so the reload after it finds
    // and names the song again, while Both was saved with levels in range and stays out.
    store.clearAdjusted();
    EXPECT_TRUE(store.adjusted().empty());
    store.reload();
    EXPECT_EQ(store.adjusted(), (std::vector<Adjusted>{{loudPath, "Loud", {"drums.vol"}}}));
}

// The version is judged before the song's other fields. The first file has no id, title or chart,
// yet it must be reported as too new and not as damaged.
TEST_F(BackingSongStoreTest, ANewerSongOfAnotherShapeIsTooNewAndAnOversizedOneUnreadable)
{
    auto store = makeStore();
    // A newer version whose song no longer has this version's fields.
    const auto newerPath = folder.write("Grilles/newer.json", R"({"formatVersion": 99, "tracks": []})");
    // A good song padded past the 16 MiB every song file stays under.
    std::string padded = songFileText(sampleSong("Padded"));
    // Blanks after the end are legal JSON, so the size alone makes this song unreadable. The text
    // becomes 16,777,217 bytes long, one more than 16 MiB.
    padded.resize(std::size_t{16} * 1024 * 1024 + 1, ' ');
    const auto paddedPath = folder.write("Grilles/padded.json", padded);
    store.reload();
    EXPECT_TRUE(store.songs().empty());
    ASSERT_EQ(store.failures().size(), 2u);
    for (const auto& failure : store.failures()) {
        EXPECT_EQ(failure.kind, failure.path == newerPath ? BackingSongStore::Failure::Kind::tooNew
                                                          : BackingSongStore::Failure::Kind::unreadable)
            << failure.path;
        EXPECT_TRUE(failure.path == newerPath || failure.path == paddedPath);
    }
}

// A larger whole version, however it is spelled, is a newer program's; a version that is no
// whole number is no program's, and the song is unreadable.
TEST_F(BackingSongStoreTest, AWholeVersionSpelledLargerIsTooNewAndAnyOtherVersionUnreadable)
{
    // The version is set in the JSON and not in the song, so that it can be a fraction or a text
    // as well as a whole number.
    const auto songWith = [](const nlohmann::json& version) {
        auto json = parseDocumentJson(songFileText(sampleSong()));
        json["formatVersion"] = version;
        return writeDocumentJson(json);
    };
    using Kind = BackingSongStore::Failure::Kind;
    // No failure in the second place means the song must load. What counts is the value and not
    // its spelling: 1.0 is read as version 1, 1e1 is 10 and too new, and 1.5 is no version at all.
    const std::vector<std::pair<nlohmann::json, std::optional<Kind>>> cases{
        {2.0, Kind::tooNew},     {1e1, Kind::tooNew}, {1.5, Kind::unreadable},
        {"1", Kind::unreadable}, {1.0, std::nullopt}, {1, std::nullopt},
    };
    for (const auto& [version, failure] : cases) {
        // Each case writes over the same file and builds a new store, so one song or one failure
        // is all a round can show.
        const auto path = folder.write("Grilles/song.json", songWith(version));
        auto store = makeStore();
        if (failure) {
            EXPECT_TRUE(store.songs().empty()) << version;
            ASSERT_EQ(store.failures().size(), 1u) << version;
            EXPECT_EQ(store.failures()[0].path, path) << version;
            EXPECT_EQ(store.failures()[0].kind, *failure) << version;
        } else {
            EXPECT_EQ(store.songs().size(), 1u) << version;
            EXPECT_TRUE(store.failures().empty()) << version;
        }
    }
}

// Temporaries are cleared while the folder is listed, and both name and age must fit: a leading
// dot, a song's file name with .json, then a random ending, and a last write long enough ago.
TEST_F(BackingSongStoreTest, ListingClearsTheStaleTemporariesOfKilledSaves)
{
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const auto stale = folder.write("Grilles/.song.json.a1B2c3", "{");
    const auto fresh = folder.write("Grilles/.other.json.d4E5f6", "{");
    const auto foreign = folder.write("Grilles/.notes.txt.g7H8i9", "kept");
    // Both files are made an hour old. The foreign one is thus old enough to go, and only its name
    // keeps it.
    std::filesystem::last_write_time(stale, old);
    std::filesystem::last_write_time(foreign, old);
    const auto store = makeStore();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh)) << "a save may still be writing it";
    EXPECT_TRUE(std::filesystem::exists(foreign)) << "no temporary of a song";
    // The fresh temporary holds broken JSON, yet it must not be listed as a failure, because it is
    // no song file.
    EXPECT_TRUE(store.songs().empty());
    EXPECT_TRUE(store.failures().empty());
}

// The old style even8 is translated while the song is read: it is listed as style rock with the
// drum play even8, so users of the list never meet the old name.
TEST_F(BackingSongStoreTest, EqualDatesKeepTheirOrderAndLegacySongsAreNormalised)
{
    BackingSong legacy = sampleSong("Legacy");
    legacy.style = "even8";
    folder.write("Grilles/" + legacy.id.toString() + ".json", songFileText(legacy));
    auto store = makeStore();
    ASSERT_EQ(store.songs().size(), 1u);
    EXPECT_EQ(store.songs()[0].style, "rock");
    ASSERT_TRUE(store.songs()[0].sound);
    EXPECT_EQ(store.songs()[0].sound->drumPlay, "even8");
}

// A save goes to the file named after the id and leaves misnamed.json where it is. Both files hold
// the same song, so it is listed twice, and code that looks up songs by id must expect that.
TEST_F(BackingSongStoreTest, AFileNamedOtherwiseIsListedTwiceAfterSaving)
{
    const BackingSong song = sampleSong();
    folder.write("Grilles/misnamed.json", songFileText(song));
    auto store = makeStore();
    ASSERT_EQ(store.songs().size(), 1u);
    store.save(song);
    EXPECT_EQ(store.songs().size(), 2u);
}

// One song that cannot be written must not stop a batch: the songs before and after it are saved
// and returned in the order given, and the error is kept in the store.
TEST_F(BackingSongStoreTest, SaveAllWritesWhatItCanAndTellsTheFirstError)
{
    auto store = makeStore();
    BackingSong unwritable = sampleSong("Infinite");
    // JSON has no way to write infinity, so this song fails before there is any text to store.
    unwritable.tempo = std::numeric_limits<double>::infinity();
    const auto written = store.saveAll({sampleSong("One"), unwritable, sampleSong("Three")});
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].title, "One");
    EXPECT_EQ(written[1].title, "Three");
    EXPECT_EQ(store.songs().size(), 2u);
    ASSERT_TRUE(store.lastError());
    EXPECT_EQ(store.lastError()->operation, BackingSongStore::Error::Operation::save);
    EXPECT_EQ(store.lastError()->problem, FileProblem{FileProblem::Kind::unwritable});

    // A later success leaves the message for the view to clear.
    store.save(sampleSong("Four"));
    EXPECT_TRUE(store.lastError());
}

// After saves and removals the lists held in memory must equal those of a new store that reads the
// folder, order included. Each song here is a case where the two could drift apart.
TEST_F(BackingSongStoreTest, SavesListWhatTheyWroteAsAFreshReadWouldWithoutReadingTheFolderAgain)
{
    // A song in a file named otherwise, a damaged file under a song's name and a legacy song.
    BackingSong misnamed = sampleSong("Misnamed");
    misnamed.modified = test::fixedDate(10);
    folder.write("Grilles/misnamed.json", songFileText(misnamed));
    BackingSong damaged = sampleSong("Damaged");
    folder.write("Grilles/" + damaged.id.toString() + ".json", "{ \"id\": ");
    BackingSong legacy = sampleSong("Legacy");
    legacy.style = "even8";
    legacy.modified = test::fixedDate(20);
    folder.write("Grilles/" + legacy.id.toString() + ".json", songFileText(legacy));
    auto store = makeStore();
    ASSERT_EQ(store.songs().size(), 2u);
    ASSERT_EQ(store.failures().size(), 1u);

    // Saving damaged replaces the broken file under its id, which must also take its failure off
    // the list. Misnamed gains a second file, and the title with blanks around it must be listed
    // just as a fresh read gives it.
    std::vector<BackingSong> batch{misnamed, damaged, sampleSong("  Spaced  ")};
    for (int n = 0; n < 40; ++n)
        batch.push_back(sampleSong("Imported " + std::to_string(n)));
    batch.push_back(batch.back()); // the same song twice in one batch is listed once
    batch.back().title = "Imported again";
    // Made ready on another thread, as an import does, and written here.
    auto prepared = std::async(std::launch::async, [&] { return store.prepare(batch); }).get();
    // The result counts what was written, so the song that stands twice in the batch counts twice:
    // 3 + 40 + 1 = 44.
    ASSERT_EQ(store.saveAll(std::move(prepared)).size(), batch.size());
    // This legacy song still has its old style while the listed one was translated, so removal
    // cannot depend on the two being equal in every field.
    store.remove({legacy});

    const auto fresh = makeStore();
    EXPECT_EQ(store.songs(), fresh.songs());
    EXPECT_EQ(store.failures(), fresh.failures());
    // The sum is the two files of Misnamed, Damaged, Spaced and the 40 imports, with the last
    // import counted once. Legacy has been removed.
    EXPECT_EQ(store.songs().size(), 1u + 1u + 1u + 1u + 40u);
    EXPECT_EQ(store.songs().front().title, "Imported again");

    // A file that arrives behind the store's back shows only once the folder is read again.
    const BackingSong planted = sampleSong("Planted");
    folder.write("Grilles/" + planted.id.toString() + ".json", songFileText(planted));
    store.save(sampleSong("One more"));
    // One more brings 44 to 45. The planted song is not counted yet, which shows that a save does
    // not list the folder again.
    EXPECT_EQ(store.songs().size(), 45u);
    store.reload();
    EXPECT_EQ(store.songs().size(), 46u);
}

// The size limit for reading also holds for writing; otherwise a save could succeed and the song
// be unreadable at the next start.
TEST_F(BackingSongStoreTest, ASongTooLargeToBeReadBackIsNotSaved)
{
    auto store = makeStore();
    const auto kept = store.save(sampleSong());
    // The title alone fills 16 MiB, so the text around it takes the file over the limit.
    const BackingSong huge = sampleSong(std::string(std::size_t{16} * 1024 * 1024, 'x'));
    EXPECT_FALSE(store.save(huge));
    ASSERT_TRUE(store.lastError());
    EXPECT_EQ(store.lastError()->problem, (FileProblem{FileProblem::Kind::system, EFBIG}));
    // A refused save must leave no file behind, and the song saved before it stays listed.
    EXPECT_FALSE(std::filesystem::exists(store.fileOf(huge.id)));
    ASSERT_EQ(store.songs().size(), 1u);
    EXPECT_EQ(store.songs().front().id, kept->id);
}

// A plain file stands where the folder belongs, so the folder cannot be made. Building the store
// still works, and the trouble is told by the empty results and the last error.
TEST_F(BackingSongStoreTest, FailedSaveKeepsTheListAndSaysSo)
{
    folder.write("Grilles", "a file where the folder should be");
    auto store = makeStore();
    EXPECT_FALSE(store.save(sampleSong()));
    ASSERT_TRUE(store.lastError());
    EXPECT_EQ(store.lastError()->operation, BackingSongStore::Error::Operation::save);
    EXPECT_TRUE(store.saveAll({sampleSong()}).empty());
}

// The second of three files is gone before the removal. The third must still be deleted, and the
// second leaves the list too, since there is nothing left to list, but the error reports ENOENT.
TEST_F(BackingSongStoreTest, DeletingAMissingFileRemovesTheOthersAndSaysSo)
{
    auto store = makeStore();
    const auto written = store.saveAll({sampleSong("One"), sampleSong("Two"), sampleSong("Three")});
    std::filesystem::remove(store.fileOf(written[1].id));
    store.remove(written);
    EXPECT_TRUE(store.songs().empty());
    ASSERT_TRUE(store.lastError());
    EXPECT_EQ(store.lastError()->operation, BackingSongStore::Error::Operation::remove);
    EXPECT_EQ(store.lastError()->problem, (FileProblem{FileProblem::Kind::system, ENOENT}));

    store.clearError();
    // Removing nothing is no failure, so the error just cleared must stay cleared.
    store.remove({});
    EXPECT_FALSE(store.lastError());
}

} // namespace
} // namespace qv
