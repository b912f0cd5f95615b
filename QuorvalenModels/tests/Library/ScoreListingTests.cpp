/*
 * Checks that a ScoreListing kept up to date piece by piece equals what ScoreStore::list reads
 * from the folder. The test fills a temporary folder with fixtures, saved scores and a copy, and
 * feeds the listing one document at a time. It then runs a sequence of saves and removals, each
 * changing the folder first and telling the listing afterwards, with a comparison after every
 * step. Listings are compared as lines of text made by listed, so a mismatch prints readably.
 */
#include "QuorvalenModels/Library/ScoreListing.h"
#include "Score/ScoreTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

const fs::path listingFixtures = fs::path(QV_TEST_DATA_DIR) / "ScoreStore";

// What a listing shows, in its order: each score with its title and date, each failure
// with its problem.
std::vector<std::string> listed(const std::vector<Score>& scores,
                                const std::vector<ScoreStore::Failure>& failures)
{
    std::vector<std::string> lines;
    for (const Score& score : scores)
        lines.push_back(score.id().toString() + " " + score.title + " "
                        + std::to_string(score.modified.time_since_epoch().count()));
    for (const ScoreStore::Failure& failure : failures)
        lines.push_back(failure.path.filename().string() + ": "
                        + std::to_string(static_cast<int>(failure.problem.kind)) + " "
                        + std::to_string(failure.problem.number));
    return lines;
}

// With an id given, the score is rebuilt under that id, which lets a later save replace an
// existing document instead of adding one.
Score listingScore(const std::string& title, std::int64_t seconds, std::optional<Uuid> id = std::nullopt)
{
    Score score = test::scoreWithNotes({test::noteAt(0)});
    if (id)
        score = Score(*id, score);
    score.title = title;
    score.modified = Timestamp(std::chrono::seconds(seconds));
    return score;
}

class ScoreListingTest : public test::TemporaryFolderTest {
protected:
    // Encodes directly instead of calling store.save, because save picks the file name from the
    // score's id and a copy needs a different name.
    void write(const Score& score, const std::string& name) const
    {
        const Bytes bytes = ScoreStore::encode(score);
        folder.write(name, std::string(bytes.begin(), bytes.end()));
    }
    void expectFreshListing(const ScoreListing& listing, const std::string& step) const
    {
        const ScoreStore::Listing fresh = store.list();
        EXPECT_EQ(listed(listing.scores(), listing.failures()), listed(fresh.scores, fresh.failures)) << step;
    }

    // The inherited folder is constructed before this member, so its path can be used here.
    ScoreStore store{folder.path()};
};

// Read one document at a time, the listing is the store's at every step; told of each
// write (read back) and removal since, it stays what a fresh reading of the folder gives:
// sorted by date and then by name, a copy demoted when the document named after its score
// appears, the copies going with the score they hold.
TEST_F(ScoreListingTest, ToldOfEveryWriteAndRemovalItStaysAFreshReadingOfTheFolder)
{
    // The id of the score inside renamed.quorvalen; at first no document in this folder is named
    // after it.
    const Uuid copied = *Uuid::parse("9C1F4B2E-7D3A-4E58-9A61-0B2C3D4E5F60");
    fs::copy_file(listingFixtures / "renamed.quorvalen", folder / "renamed.quorvalen");
    fs::copy_file(listingFixtures / "corrupt.quorvalen", folder / "corrupt.quorvalen");
    fs::copy_file(listingFixtures / "5A5A5A5A-1B1B-4C2C-8D3D-4E4E4E4E4E4E.quorvalen",
                  folder / "5A5A5A5A-1B1B-4C2C-8D3D-4E4E4E4E4E4E.quorvalen");
    // First and Second share a date on purpose, so their order has to come from the file name.
    const Score first = listingScore("First", 1000), second = listingScore("Second", 1000),
                third = listingScore("Third", 3000);
    for (const Score& score : {first, second, third})
        store.save(score);
    write(second, "a copy.quorvalen");

    ScoreListing listing;
    for (const fs::path& path : store.documents()) {
        listing.add(ScoreListing::read(path));
        ScoreListing sofar;
        // Builds a second listing from the same prefix of documents, up to and including path, so
        // each intermediate state is compared and not just the last.
        for (const fs::path& read : store.documents()) {
            sofar.add(ScoreListing::read(read));
            if (read == path)
                break;
        }
        EXPECT_EQ(listed(listing.scores(), listing.failures()), listed(sofar.scores(), sofar.failures()));
    }
    expectFreshListing(listing, "read");

    // The document is read back from the path save returned, so the listing gets what is on disk
    // and not the score in memory.
    const auto saved = [&](const Score& score) { listing.add(ScoreListing::read(store.save(score))); };
    // Paths come from the listing, which knows the copies, plus the score's own document. That
    // last one may be absent or already in the list; fs::remove merely returns false for a missing
    // file.
    const auto removed = [&](const Uuid& id) {
        std::vector<fs::path> paths = listing.pathsOf(id);
        paths.push_back(store.fileURL(id));
        for (const fs::path& path : paths)
            fs::remove(path);
        listing.removed(paths);
    };
    // The order matters, since each step starts from the folder the previous one left. For
    // instance, Third drops from 3000 to 500 and so moves below the scores dated 1000, and the
    // copied score must be saved under its own name before it is removed.
    const std::pair<std::string, std::function<void()>> steps[] = {
        {"a new score dated as two others", [&] { saved(listingScore("Tie", 1000)); }},
        {"an older date moves it down", [&] { saved(listingScore("Third again", 500, third.id())); }},
        {"the document named after a copied score", [&] { saved(listingScore("Named", 4000, copied)); }},
        {"a score removed with its copy", [&] { removed(second.id()); }},
        {"a score removed with the copy it had replaced", [&] { removed(copied); }},
        {"a score never listed", [&] { removed(Uuid::random()); }},
    };
    for (const auto& [step, run] : steps) {
        run();
        expectFreshListing(listing, step);
    }
    // Both copies were deleted through pathsOf, while the corrupt file, which belongs to neither
    // score, stays.
    EXPECT_FALSE(fs::exists(folder / "a copy.quorvalen"));
    EXPECT_FALSE(fs::exists(folder / "renamed.quorvalen"));
    EXPECT_TRUE(fs::exists(folder / "corrupt.quorvalen"));
}

} // namespace
} // namespace qv
