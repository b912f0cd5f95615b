#include "QuorvalenPlatform/Files/AtomicFile.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// What each fsync of the process was given: a regular file or a folder. Filled by the
// definition below, which stands in front of the C library's for this test program.
std::vector<std::string>& syncedKinds()
{
    static std::vector<std::string> kinds;
    return kinds;
}

} // namespace

extern "C" int fsync(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) == 0)
        syncedKinds().push_back(S_ISDIR(info.st_mode) ? "folder" : S_ISREG(info.st_mode) ? "file" : "other");
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace qv {
namespace {

// A power cut after the rename must find the new bytes, so the file is flushed before
// the rename and the folder after it.
TEST(AtomicFileTest, TheFileAndItsFolderAreFlushedToDisk)
{
    test::TemporaryFolder folder;
    const QString path = QString::fromStdString((folder / "settings" / "defaults.json").string());
    syncedKinds().clear();
    ASSERT_TRUE(writeFileAtomically(path, QByteArrayLiteral("{\"a\": 1}")));
    ASSERT_GE(syncedKinds().size(), 2u);
    EXPECT_EQ(syncedKinds().front(), "file");
    EXPECT_EQ(syncedKinds().back(), "folder");
    EXPECT_EQ(folder.read("settings/defaults.json"), "{\"a\": 1}");
}

TEST(AtomicFileTest, AFolderThatCannotBeMadeLeavesNothing)
{
    test::TemporaryFolder folder;
    folder.write("blocked", "a file where a folder should be");
    EXPECT_FALSE(writeFileAtomically(QString::fromStdString((folder / "blocked" / "x.json").string()), "x"));
}

} // namespace
} // namespace qv
