/*
 * Exercises ScoreStore on real files in a temporary folder: saving, loading, removing, encoding
 * and listing. Saving must produce one framed file named after the score's id and refuse to
 * overwrite a document it cannot read as that score. Listing must return readable scores newest
 * first, report the other documents as failures with a FileProblem, settle duplicates and clear
 * old leftovers of interrupted saves. Fixtures are copied before a test changes a folder, so the
 * shared test data stays as it is.
 */
#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Score/ScoreJson.h"
#include "QuorvalenModels/Storage/AtomicFile.h"
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "Score/ScoreTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <string>

namespace qv {
namespace {

namespace fs = std::filesystem;
using StoreErrorKind = ScoreStoreError::Kind;

const fs::path fixtures = fs::path(QV_TEST_DATA_DIR) / "ScoreStore";
// Names the fixture whose file name matches the id inside it; renamed.quorvalen holds the same id
// under another name.
const std::string goodId = "9C1F4B2E-7D3A-4E58-9A61-0B2C3D4E5F60";

class ScoreStoreTest : public test::TemporaryFolderTest {
protected:
    // Returns a writable copy of the fixture folder, in which tests can add or overwrite
    // documents.
    fs::path copyFixtures()
    {
        const fs::path target = folder / "Partitions";
        fs::create_directories(target);
        for (const auto& entry : fs::directory_iterator(fixtures)) {
            fs::copy_file(entry.path(), target / entry.path().filename());
        }
        return target;
    }

    static Score scoreModifiedAt(std::int64_t seconds)
    {
        Score score = test::scoreWithNotes({test::noteAt(0)});
        score.modified = Timestamp(std::chrono::seconds(seconds));
        return score;
    }
};

TEST_F(ScoreStoreTest, SaveWritesOneFramedFileNamedAfterTheScoreAndReplacesIt)
{
    // Neither folder level is created here, so the first save has to make them.
    const ScoreStore store(folder / "data" / "Partitions");
    Score score = test::scoreWithNotes({test::noteAt(0)});
    const fs::path path = store.save(score);
    EXPECT_EQ(path, folder / "data" / "Partitions" / (score.id().toString() + ".quorvalen"));
    EXPECT_EQ(folder.read(path).substr(0, 4), "QVF1");
    score.title = "Renamed";
    store.save(score);
    EXPECT_EQ(ScoreStore::load(path).title, "Renamed");
    // A single entry after two saves shows that the second replaced the first and that no
    // temporary was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(store.folder()), {}), 1);
    store.remove(score.id());
    EXPECT_FALSE(fs::exists(path));
    // Removing a score whose file is already gone is accepted silently.
    EXPECT_NO_THROW(store.remove(score.id()));
}

TEST_F(ScoreStoreTest, EncodingIsByteStableAndRoundTrips)
{
    const Score score = test::scoreWithNotes({test::noteAt(0), TranscribedNote::rest(1, 1)});
    const Bytes first = ScoreStore::encode(score);
    EXPECT_EQ(ScoreStore::encode(score), first);
    // Decoding and encoding again must give the same bytes, so nothing in the document is lost or
    // reordered on the way.
    EXPECT_EQ(ScoreStore::encode(ScoreStore::decode(first)), first);
    // The codec strips the frame, and ScoreStore::decode has to accept the bare document as well
    // as the framed one.
    const Bytes plain = QuorvalenFileCodec::decode(first);
    EXPECT_EQ(ScoreStore::decode(plain).id(), score.id());
}

TEST_F(ScoreStoreTest, RefusesNonFiniteNumbersWithoutWriting)
{
    const ScoreStore store(folder.path());
    Score score = test::scoreWithNotes({});
    // JSON has no way to write infinity, so the save must fail, and fail before a file appears.
    score.referenceA4 = std::numeric_limits<double>::infinity();
    EXPECT_THROW(store.save(score), JsonWriteError);
    EXPECT_FALSE(fs::exists(store.fileURL(score.id())));
}

TEST_F(ScoreStoreTest, DecodeReportsUnreadableAndTooNew)
{
    using Kind = FileProblem::Kind;
    // What the user is told: where the text breaks off, or that the compressed data is
    // damaged; the parser's own words only go to `what()`.
    const std::pair<std::string, FileProblem> cases[] = {{"", {Kind::syntax, 0}},
                                                         {"text", {Kind::syntax, 0}},
                                                         {"{\"id\":", {Kind::syntax, 6}},
                                                         {"{\"id\": 3}", {Kind::content}},
                                                         {"QVF1{}", {Kind::damaged}}};
    // The number in a syntax problem is an offset: the unfinished {"id": is six characters long,
    // so reading breaks off at 6, while the word text is already wrong at 0. {"id": 3} is valid
    // JSON but not a score, hence content. QVF1{} starts like a framed file, but what follows is
    // not compressed data.
    for (const auto& [bad, problem] : cases) {
        try {
            ScoreStore::decode(Bytes(bad.begin(), bad.end()));
            // Reached when decode returns without throwing, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << bad;
        } catch (const ScoreStoreError& error) {
            EXPECT_EQ(error.kind(), StoreErrorKind::unreadable);
            EXPECT_NE(std::string(error.what()), "");
            EXPECT_EQ(error.problem(), problem) << bad;
        }
    }
    try {
        // This fixture is marked as version 2 while the store reads up to 1, so it must be told
        // apart from a damaged file.
        ScoreStore::load(fixtures / "5A5A5A5A-1B1B-4C2C-8D3D-4E4E4E4E4E4E.quorvalen");
        ADD_FAILURE();
    } catch (const ScoreStoreError& error) {
        EXPECT_EQ(error.kind(), StoreErrorKind::tooNew);
        EXPECT_EQ(error.foundVersion(), 2);
        EXPECT_EQ(error.supportedVersion(), 1);
        EXPECT_STREQ(error.what(), "format de version 2, cette version de l'application en lit jusqu'à 1");
        EXPECT_EQ(error.problem(), (FileProblem{FileProblem::Kind::tooNew, 2, 1}));
    }
}

TEST_F(ScoreStoreTest, ListingReportsBadFilesAndLeavesThemUntouched)
{
    const fs::path partitions = copyFixtures();
    // A folder with a document's extension is still reported, as a system error, and not skipped.
    fs::create_directory(partitions / "folder.quorvalen");
    // The hidden file and the one with an upper-case extension are not taken for documents: they
    // appear neither among the scores nor among the failures.
    folder.write("Partitions/.hidden.quorvalen", "{}");
    folder.write("Partitions/UPPER.QUORVALEN", "{}");
    // Opening a pipe for reading normally waits for a writer, so a listing that simply opened it
    // could hang; it has to come back as a failure instead.
    ASSERT_EQ(::mkfifo((partitions / "pipe.quorvalen").c_str(), 0600), 0);
    const std::string corruptBefore = folder.read(partitions / "corrupt.quorvalen");

    const ScoreStore::Listing listing = ScoreStore(partitions).list();
    ASSERT_EQ(listing.scores.size(), 1u);
    EXPECT_EQ(listing.scores[0].id().toString(), goodId);
    EXPECT_EQ(listing.scores[0].title, "Good");
    std::vector<std::pair<std::string, FileProblem>> failed;
    for (const auto& failure : listing.failures)
        failed.emplace_back(failure.path.filename().string(), failure.problem);
    // Failures stay in listing order, the duplicate among them, each with what the user is
    // told of it: a newer version, damaged data, what the system answered.
    using Kind = FileProblem::Kind;
    // The order is that of the file names, with digits before letters. The good document is absent
    // because it was listed as a score, which makes renamed.quorvalen, holding the same id, the
    // duplicate.
    EXPECT_EQ(failed, (std::vector<std::pair<std::string, FileProblem>>{
                          {"5A5A5A5A-1B1B-4C2C-8D3D-4E4E4E4E4E4E.quorvalen", {Kind::tooNew, 2, 1}},
                          {"corrupt.quorvalen", {Kind::damaged}},
                          {"folder.quorvalen", {Kind::system, EISDIR}},
                          {"pipe.quorvalen", {Kind::system, EINVAL}},
                          {"renamed.quorvalen", {Kind::duplicate}}}));
    EXPECT_EQ(folder.read(partitions / "corrupt.quorvalen"), corruptBefore);
}

TEST_F(ScoreStoreTest, SavingNeverReplacesAFileItCannotRead)
{
    const fs::path partitions = copyFixtures();
    const ScoreStore store(partitions);
    // Gives a new score a chosen id, so that saving it aims at a file that already exists.
    const auto scoreWithId = [](const std::string& id) {
        const Score model = test::scoreWithNotes({test::noteAt(0)});
        return Score(*Uuid::parse(id), model);
    };
    const std::string newerId = "5A5A5A5A-1B1B-4C2C-8D3D-4E4E4E4E4E4E";
    const std::string damagedId = "0D0D0D0D-1B1B-4C2C-8D3D-4E4E4E4E4E4E";
    const std::string otherId = "1E1E1E1E-1B1B-4C2C-8D3D-4E4E4E4E4E4E";
    fs::copy_file(partitions / "corrupt.quorvalen", partitions / (damagedId + ".quorvalen"));
    // This file is readable, but the id inside it is goodId and not the one in its name. Saving
    // otherId over it would destroy another score's document, so that is refused as well.
    fs::copy_file(partitions / (goodId + ".quorvalen"), partitions / (otherId + ".quorvalen"));

    const std::pair<std::string, StoreErrorKind> rows[] = {{newerId, StoreErrorKind::tooNew},
                                                           {damagedId, StoreErrorKind::unreadable},
                                                           {otherId, StoreErrorKind::unreadable}};
    for (const auto& [id, kind] : rows) {
        const fs::path path = partitions / (id + ".quorvalen");
        const std::string before = folder.read(path);
        try {
            store.save(scoreWithId(id));
            ADD_FAILURE() << id;
        } catch (const ScoreStoreError& error) {
            EXPECT_EQ(error.kind(), kind) << id;
        }
        // The bytes are compared after the refusal, since an error alone would not show that the
        // file was left alone.
        EXPECT_EQ(folder.read(path), before) << id;
    }
    // The readable document of the same score is replaced as usual.
    EXPECT_NO_THROW(store.save(scoreWithId(goodId)));
    // Test is the title of the newly saved score; the fixture it replaced was called Good.
    EXPECT_EQ(ScoreStore::load(partitions / (goodId + ".quorvalen")).title, "Test");
}

TEST_F(ScoreStoreTest, ADuplicateUnderAnotherNameIsListedWhenAlone)
{
    const fs::path partitions = folder / "only";
    fs::create_directories(partitions);
    fs::copy_file(fixtures / "renamed.quorvalen", partitions / "renamed.quorvalen");
    const auto listing = ScoreStore(partitions).list();
    // With no document named after the score, the copy is the sole source of it and counts as a
    // score, not as a duplicate.
    ASSERT_EQ(listing.scores.size(), 1u);
    EXPECT_EQ(listing.scores[0].title, "Copy under another name");
}

// The file named after the score wins wherever its copies sort: before it (a name that is
// another score's id, or plain text) or after it.
TEST_F(ScoreStoreTest, TheFileNamedAfterTheScoreWinsOverCopiesInAnyOrder)
{
    // The good file's name starts with 9, so names starting with 0 sort before it and those
    // starting with zz after it. Names within a row are in listing order, because the failures are
    // compared with them in sequence.
    const std::vector<std::string> copyNames[] = {{"00000000-0000-4000-8000-000000000000.quorvalen"},
                                                  {"0 copy.quorvalen"},
                                                  {"zz copy.quorvalen"},
                                                  {"0 copy.quorvalen", "zz copy.quorvalen"}};
    for (const auto& names : copyNames) {
        // A new folder for each row keeps the copies of one row out of the next.
        const test::TemporaryFolder partitions;
        fs::copy_file(fixtures / (goodId + ".quorvalen"), partitions / (goodId + ".quorvalen"));
        for (const std::string& name : names) {
            fs::copy_file(fixtures / "renamed.quorvalen", partitions / name);
        }
        const auto listing = ScoreStore(partitions.path()).list();
        ASSERT_EQ(listing.scores.size(), 1u) << names.front();
        EXPECT_EQ(listing.scores[0].title, "Good") << names.front();
        std::vector<std::string> failed;
        for (const auto& failure : listing.failures) {
            failed.push_back(failure.path.filename().string());
        }
        EXPECT_EQ(failed, names);
    }
}

TEST_F(ScoreStoreTest, AmongCopiesUnderOtherNamesTheFirstInListingOrderStays)
{
    // The file b is created before a, so the result cannot come from the order of creation.
    fs::copy_file(fixtures / "renamed.quorvalen", folder / "b.quorvalen");
    fs::copy_file(fixtures / "renamed.quorvalen", folder / "a.quorvalen");
    const auto listing = ScoreStore(folder.path()).list();
    ASSERT_EQ(listing.scores.size(), 1u);
    ASSERT_EQ(listing.failures.size(), 1u);
    EXPECT_EQ(listing.failures[0].path.filename(), "b.quorvalen");
}

TEST_F(ScoreStoreTest, CodecBombIsUnreadable)
{
    // Despite its name the string holds spaces, one more than the largest payload allowed. Such a
    // run compresses to very little, so the limit has to be checked on the decompressed size and
    // not on the size of the file.
    const std::string zeros(QuorvalenFileCodec::maximumPayloadSize + 1, ' ');
    const Bytes bomb = QuorvalenFileCodec::encode(Bytes(zeros.begin(), zeros.end()));
    // Written directly, without ScoreStore::save, because the content is not a score.
    writeFileAtomically(folder / "bomb.quorvalen", bomb);
    const auto listing = ScoreStore(folder.path()).list();
    EXPECT_TRUE(listing.scores.empty());
    ASSERT_EQ(listing.failures.size(), 1u);
    EXPECT_EQ(listing.failures[0].problem, FileProblem{FileProblem::Kind::tooLarge});
}

// A save killed between writing its temporary and renaming it leaves the temporary; the
// listing removes such leftovers once they are surely no save in progress, and nothing
// else.
TEST_F(ScoreStoreTest, ListingRemovesStaleTemporariesOfInterruptedSaves)
{
    const ScoreStore store(folder.path());
    const Score score = scoreModifiedAt(1000);
    store.save(score);
    const std::string document = score.id().toString() + ".quorvalen";
    // Moves a file's modification time into the past, so the test need not wait for a leftover to
    // grow old.
    const auto age = [&](const std::string& name, std::chrono::minutes minutes) {
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - minutes);
    };
    // Both names have the shape of a save's temporary: a dot, the document's name, another dot and
    // six characters. Age is the sole difference that matters between them.
    const std::string stale = "." + document + ".a1B2c3", fresh = "." + document + ".Z9y8X7";
    // Each name misses the shape in one way: a suffix of five characters, a base name that is not
    // a score document, and no leading dot.
    const std::string others[] = {"." + document + ".abc12", ".notes.txt.a1B2c3", "x" + document + ".a1B2c3"};
    for (const std::string& name : {stale, fresh, others[0], others[1], others[2]}) {
        folder.write(name, "partial");
    }
    // The name fits the shape, but this is a folder, which must be kept.
    fs::create_directory(folder / ("." + document + ".q1w2e3"));
    // The near misses are made as old as the stale file, so they survive because of their name or
    // type and not because they are recent.
    for (const std::string& name : {stale, others[0], others[1], others[2], "." + document + ".q1w2e3"}) {
        age(name, std::chrono::minutes(10));
    }
    age(fresh, std::chrono::minutes(0));

    // The clean-up is a side effect of list, so the checks on the files have to come after this
    // call.
    const auto listing = store.list();
    EXPECT_EQ(listing.scores.size(), 1u);
    EXPECT_FALSE(fs::exists(folder / stale));
    for (const std::string& name : {fresh, others[0], others[1], others[2], "." + document + ".q1w2e3"}) {
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    }
    EXPECT_TRUE(fs::exists(folder / document));
}

// The fuzzer's hostile seeds, read as the store reads documents: each ends in a score or
// in the store's own error, never in a crash, a hang or another exception.
TEST_F(ScoreStoreTest, HostileSeedsEndInAScoreOrAnUnreadableError)
{
    const fs::path seeds = fs::path(QV_SOURCE_DIR) / "QuorvalenModels/fuzz/corpus/ScoreDocument";
    // Seeds named here must be refused, with the given words somewhere in the error. Other seeds
    // may load or be refused for any unreadable reason.
    const std::map<std::string, std::string> refusals = {{"deep-arrays.json", "too deeply"},
                                                         {"deep-member.json", "too deeply"},
                                                         {"inflated-title.quorvalen", "text too long"},
                                                         {"number-overflow.json", "number overflow"}};
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(seeds)) {
        const std::string name = entry.path().filename().string();
        ++seen;
        try {
            const Score score = ScoreStore::load(entry.path());
            EXPECT_EQ(refusals.count(name), 0u) << name;
            // A score that was accepted must also be writable, or the user could open it and then
            // fail to save it.
            EXPECT_NO_THROW(ScoreStore::encode(score)) << name;
        } catch (const ScoreStoreError& error) {
            EXPECT_EQ(error.kind(), StoreErrorKind::unreadable) << name << ": " << error.what();
            if (const auto refusal = refusals.find(name); refusal != refusals.end()) {
                EXPECT_NE(std::string(error.what()).find(refusal->second), std::string::npos) << error.what();
            }
        }
    }
    // Guards against a nearly empty seed folder, with which the loop would pass having checked
    // next to nothing.
    EXPECT_GE(seen, 10);
}

TEST_F(ScoreStoreTest, ListingSortsByModificationNewestFirst)
{
    const ScoreStore store(folder.path());
    // Two scores share the date 1000, so the sort has to settle a tie as well as put 2000 first.
    const Score older = scoreModifiedAt(1000), newer = scoreModifiedAt(2000), tie = scoreModifiedAt(1000);
    for (const Score& score : {older, newer, tie}) {
        store.save(score);
    }
    const auto listing = store.list();
    ASSERT_EQ(listing.scores.size(), 3u);
    EXPECT_EQ(listing.scores[0].id(), newer.id());
    // Equal dates keep the folder order, which the store makes repeatable by file name.
    const bool olderFirst = older.id().toString() < tie.id().toString();
    // Files are named after ids, so comparing the id strings predicts the order of the file names,
    // whichever way the two ids fall.
    EXPECT_EQ(listing.scores[1].id(), olderFirst ? older.id() : tie.id());
    // A folder that does not exist gives an empty listing, with no exception and no failure entry.
    EXPECT_TRUE(ScoreStore(folder / "missing").list().scores.empty());
    EXPECT_TRUE(ScoreStore(folder / "missing").list().failures.empty());
}

} // namespace
} // namespace qv
