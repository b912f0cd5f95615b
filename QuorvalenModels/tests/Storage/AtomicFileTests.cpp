/*
 * Tests that writing a file either replaces it whole or leaves the old content, and that reading
 * accepts regular files up to a size limit. Each test works on real files in a temporary folder
 * supplied by the fixture. Writing goes through a temporary file next to the target, so several
 * tests count folder entries or plant old temporaries to see what remains. Single writes and reads
 * report failure by throwing std::system_error, whereas a batch returns one result per file and
 * carries on past the failures.
 */
#include "QuorvalenModels/Storage/AtomicFile.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <system_error>

namespace qv {
namespace {

class AtomicFileTest : public test::TemporaryFolderTest {};

TEST_F(AtomicFileTest, WritesReplacesAndLeavesNoTemporaryFiles)
{
    const auto file = folder / "a.bin";
    writeFileAtomically(file, {1, 2, 3});
    writeFileAtomically(file, {4, 5});
    EXPECT_EQ(readWholeFile(file, 100), (std::vector<std::uint8_t>{4, 5}));
    // Exactly one entry in the folder shows that neither of the two writes left its temporary file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A rewritten file keeps the rights its user gave it; a new one takes what the creation mask
// leaves, as any file the process makes.
TEST_F(AtomicFileTest, ANewFileTakesTheCreationMaskAndAnOldOneKeepsItsRights)
{
    // Masking with 0777 keeps the permission bits and drops the file type. The struct starts
    // zeroed, so a failed stat gives 0, which matches none of the expected modes.
    const auto modeOf = [](const std::filesystem::path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_mode & 0777;
    };
    // The creation mask belongs to the whole process, so the old value is kept and put back after
    // use. Otherwise files made by later tests would get different rights.
    const mode_t mask = ::umask(077);
    // The file starts as 0600 and is then changed to 0640. When it is rewritten under mask 022, a
    // new file would get 0644, so finding 0640 proves the rights were taken from the old file.
    writeFileAtomically(folder / "private.json", {1});
    ::umask(022);
    writeFileAtomically(folder / "shared.json", {1});
    ::chmod((folder / "private.json").c_str(), 0640);
    writeFileAtomically(folder / "private.json", {2});
    ::umask(mask);
    EXPECT_EQ(modeOf(folder / "shared.json"), 0644u);
    EXPECT_EQ(modeOf(folder / "private.json"), 0640u);
    ::umask(077);
    writeFileAtomically(folder / "new.json", {1});
    ::umask(mask);
    EXPECT_EQ(modeOf(folder / "new.json"), 0600u);
}

TEST_F(AtomicFileTest, FailureLeavesTheOldContent)
{
    // The parent folder does not exist, and the writer reports that instead of creating it.
    const auto missingFolder = folder / "missing" / "a.bin";
    EXPECT_THROW(writeFileAtomically(missingFolder, {1}), std::system_error);
    const auto file = folder / "b.bin";
    writeFileAtomically(file, {9});
    // A folder already has the target's name, and a file cannot be renamed over a folder, so the
    // write must fail. The check on b.bin shows that its neighbour is unaffected.
    std::filesystem::create_directory(folder / "c.bin");
    EXPECT_THROW(writeFileAtomically(folder / "c.bin", {1}), std::system_error);
    EXPECT_EQ(readWholeFile(file, 10), (std::vector<std::uint8_t>{9}));
}

TEST_F(AtomicFileTest, ReadingRefusesFoldersMissingFilesAndOversizedFiles)
{
    std::filesystem::create_directory(folder / "sub");
    EXPECT_THROW(readWholeFile(folder / "sub", 10), std::system_error);
    EXPECT_THROW(readWholeFile(folder / "none", 10), std::system_error);
    // The limit is inclusive: 11 bytes are refused with a limit of 10 and read in full with a
    // limit of 11. An oversized file is an error, not a shortened result.
    writeFileAtomically(folder / "big", std::vector<std::uint8_t>(11, 0));
    EXPECT_THROW(readWholeFile(folder / "big", 10), std::system_error);
    EXPECT_EQ(readWholeFile(folder / "big", 11).size(), 11u);
}

// A named pipe with no writer would block a plain open, and its reads, forever.
TEST_F(AtomicFileTest, ReadingRefusesNamedPipesAndDevicesWithoutBlocking)
{
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    // The device never reaches an end of file, so it too must be turned away by its type. Checking
    // the message tells this refusal from the one for size, which throws the same exception type.
    for (const std::filesystem::path& path : {folder / "pipe", std::filesystem::path("/dev/zero")}) {
        try {
            readWholeFile(path, 10);
            ADD_FAILURE() << path;
        } catch (const std::system_error& error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos)
                << error.what();
        }
    }
}

// A write killed before its rename leaves its temporary beside the file the user chose;
// the next write of that file removes it, but not a fresh one (a write in progress) nor
// another file's.
TEST_F(AtomicFileTest, TheNextWriteRemovesTheTemporariesKilledWritesLeft)
{
    // A temporary is named with a dot, the target's name, another dot and six characters. That
    // pattern is how a later write recognises those belonging to its own target.
    const auto leftOver = folder.write(".Clean.quorvalen.a1B2c3", "killed half-way");
    const auto fresh = folder.write(".Clean.quorvalen.Zz9Yy8", "still being written");
    const auto other = folder.write(".Other.quorvalen.q1W2e3", "another file's");
    // Five minutes is old enough to count as abandoned. The other file's temporary is aged as
    // well, so it can survive only because its name points to a different target.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    std::filesystem::last_write_time(leftOver, old);
    std::filesystem::last_write_time(other, old);

    writeFileAtomically(folder / "Clean.quorvalen", {1, 2});
    EXPECT_FALSE(std::filesystem::exists(leftOver));
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(leftOverTemporaryTarget(std::filesystem::directory_entry(other)), "Other.quorvalen");
    // The name of the fresh temporary has the right form, yet no target is returned, so age is
    // part of the test for a leftover as well as the name.
    EXPECT_EQ(leftOverTemporaryTarget(std::filesystem::directory_entry(fresh)), std::nullopt);
}

// Batches large enough to be flushed together, and small ones flushed file by file, write
// every file they can, leave the old content of the others and no temporary behind.
TEST_F(AtomicFileTest, ABatchWritesEveryFileItCanAndTellsWhichItCouldNot)
{
    // The count must be at least 3, because entries 1 and 2 are turned into failures below and
    // entry 0 has to remain a good one.
    for (const std::size_t count : {3u, 40u}) {
        SCOPED_TRACE(count);
        const auto batch = folder / ("batch" + std::to_string(count));
        std::filesystem::create_directory(batch);
        std::filesystem::create_directory(batch / "a folder.bin");
        const auto leftOver =
            folder.write("batch" + std::to_string(count) + "/.0.bin.a1B2c3", "killed half-way");
        std::filesystem::last_write_time(leftOver, std::filesystem::file_time_type::clock::now()
                                                       - std::chrono::minutes(5));
        // Gives entry 0 earlier content, so the batch has to replace a file as well as create new
        // ones.
        writeFileAtomically(batch / "0.bin", {9});

        std::vector<std::string> contents;
        std::vector<FileWrite> files;
        for (std::size_t at = 0; at < count; ++at)
            contents.push_back("file " + std::to_string(at));
        for (std::size_t at = 0; at < count; ++at)
            files.push_back({batch / (std::to_string(at) + ".bin"), contents[at]});
        // Two different failures are placed among good entries: a target that is a folder, giving
        // EISDIR, and a missing parent folder, giving ENOENT. Entries after them must still be
        // written.
        files[1].path = batch / "a folder.bin";
        files[2].path = folder / "missing" / "2.bin";

        const auto errors = writeFilesAtomically(files);
        // Results stand in the order of the input, with an empty one for a file that was written.
        // The size is asserted first because the loop indexes by it.
        ASSERT_EQ(errors.size(), count);
        for (std::size_t at = 0; at < count; ++at) {
            EXPECT_EQ(errors[at].has_value(), at == 1 || at == 2) << at;
            if (errors[at]) {
                EXPECT_EQ(errors[at], (FileProblem{FileProblem::Kind::system, at == 1 ? EISDIR : ENOENT}))
                    << at;
            }
            if (!errors[at]) {
                const auto read = readWholeFile(files[at].path, 100);
                EXPECT_EQ(std::string(read.begin(), read.end()), contents[at]);
            }
        }
        EXPECT_TRUE(std::filesystem::is_directory(batch / "a folder.bin"));
        // Two entries fail, so count - 2 files are written, and the folder adds one. With 3
        // entries that makes 2, and with 40 it makes 39.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(batch), {}),
                  static_cast<std::ptrdiff_t>(count - 1))
            << "the written files and the folder, no temporary";
    }
}

} // namespace
} // namespace qv
