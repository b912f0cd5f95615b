/*
 * Turns songs into files in a folder and checks what lands on disk. The folder cases share a
 * fixture whose temporary folder takes the export and is read back afterwards. An export answers
 * with the paths it wrote, in song order, and the first error, so a song can be missing from the
 * paths without an error being set.
 */
#include "SongFixtures.h"

#include "QuorvalenBacking/Library/BackingTrackDocument.h"
#include "QuorvalenBacking/Library/SongExport.h"

#include <TestSupport/TemporaryFolder.h>

#include <cerrno>

namespace qv {
namespace {

using test::sampleSong;

TEST(SongExportNames, SafeFileNames)
{
    // Blanks around a title are trimmed, '/' and ':' turn into '-', and a leading dot gets '_'
    // before it. A title with nothing left after trimming takes the fallback passed in.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Blues", "Blues"},      {"  Blues \n", "Blues"}, {"AC/DC: Live", "AC-DC- Live"},
        {".hidden", "_.hidden"}, {"", "Untitled"},        {" \t", "Untitled"},
    };
    for (const auto& [title, name] : cases) {
        EXPECT_EQ(songexport::safeFileName(sampleSong(title), "Untitled"), name) << title;
    }
}

class SongExportFolderTest : public test::TemporaryFolderTest {};

TEST_F(SongExportFolderTest, TakenNamesGetCountersAndNothingIsOverwritten)
{
    // Written before the export, so counting must look at the disk: the first "Blues" becomes
    // "Blues 2", and the second finds that taken too and becomes "Blues 3".
    folder.write("Blues.txt", "already here");
    const auto exported =
        songexport::exportToFolder({sampleSong("Blues"), sampleSong("Blues"), sampleSong("Other")},
                                   songexport::Format::text, folder.path(), {}, "Untitled");
    EXPECT_FALSE(exported.firstError);
    ASSERT_EQ(exported.written.size(), 3u);
    EXPECT_EQ(exported.written[0].filename(), "Blues 2.txt");
    EXPECT_EQ(exported.written[1].filename(), "Blues 3.txt");
    EXPECT_EQ(exported.written[2].filename(), "Other.txt");
    EXPECT_EQ(folder.read("Blues.txt"), "already here");
    // rfind from position 0 can match at the start alone, so this asks whether the file begins
    // with the title header.
    EXPECT_EQ(folder.read("Other.txt").rfind("Title: Other\n", 0), 0u);
}

TEST_F(SongExportFolderTest, DocumentsCarryTheBassLineWhenTheStoreHasIt)
{
    BackingSong withLine = sampleSong("With line");
    withLine.bassLineID = Uuid::random();
    BackingSong missingLine = sampleSong("Missing line");
    // No score answers to this ID; the song must still be exported, just without a line.
    missingLine.bassLineID = Uuid::random();
    ScoreContent content;
    content.title = "Line";
    const Score line(*withLine.bassLineID, content);
    // Captures the score by reference, so it has to stay alive until the export returns.
    const auto lookup = [&](const Uuid& id) { return id == line.id() ? std::optional(line) : std::nullopt; };

    const auto exported = songexport::exportToFolder({withLine, missingLine}, songexport::Format::document,
                                                     folder.path(), lookup, "Untitled");
    ASSERT_EQ(exported.written.size(), 2u);
    const auto read = [&](const std::string& name) {
        const std::string bytes = folder.read(name);
        return BackingTrackDocument::read(Bytes(bytes.begin(), bytes.end()));
    };
    EXPECT_TRUE(read("With line.quorvalen").bassLine);
    EXPECT_FALSE(read("Missing line.quorvalen").bassLine);
    EXPECT_EQ(read("With line.quorvalen").song, withLine);
}

TEST_F(SongExportFolderTest, UnencodableSongsAreLeftOutAndWriteErrorsReported)
{
    BackingSong broken = sampleSong("Broken");
    // An infinite tempo cannot be encoded in a document: the song is dropped and firstError stays
    // empty.
    broken.tempo = std::numeric_limits<double>::infinity();
    const auto skipped =
        songexport::exportToFolder({broken}, songexport::Format::document, folder.path(), {}, "U");
    EXPECT_TRUE(skipped.written.empty());
    EXPECT_FALSE(skipped.firstError);

    // The subfolder does not exist and the export does not create it, so the system's ENOENT comes
    // back.
    const auto failed =
        songexport::exportToFolder({sampleSong()}, songexport::Format::text, folder / "missing", {}, "U");
    EXPECT_TRUE(failed.written.empty());
    EXPECT_EQ(failed.firstError, (FileProblem{FileProblem::Kind::system, ENOENT}));
}

} // namespace
} // namespace qv
