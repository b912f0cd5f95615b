#include "QuorvalenPlatform/Paths/PrivateFolder.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

namespace fs = std::filesystem;
using Refusal = PrivateFolder::Refusal;

mode_t modeOf(const fs::path& path)
{
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// A missing folder is made for this user alone; one that is there is used only when it is a
// folder of this user's that nobody else may enter, and is never changed when refused.
TEST(PrivateFolderTest, MakesAMissingFolderAndUsesOnlyOneOfThisUsersAlone)
{
    test::TemporaryFolder root;
    const mode_t mask = ::umask(0700); // a creation mask that would take the owner's own rights
    const auto made = PrivateFolder::ensure(root / "made");
    ::umask(mask);
    EXPECT_EQ(made, std::nullopt);
    EXPECT_EQ(modeOf(root / "made"), 0700u);
    EXPECT_EQ(PrivateFolder::ensure(root / "made"), std::nullopt) << "taken as it stands the second time";

    fs::create_directory(root / "open");
    ::chmod((root / "open").c_str(), 0755);
    fs::create_directory(root / "shared");
    ::chmod((root / "shared").c_str(), 01777);
    const auto file = root.write("file", "x");
    fs::create_directory_symlink(root / "made", root / "link");
    const struct {
        const char* what;
        fs::path folder;
        std::optional<Refusal> refusal;
    } cases[] = {
        {"open to the group and others", root / "open", Refusal::openToOthers},
        {"open to all, as a temporary folder", root / "shared", Refusal::openToOthers},
        {"a file", file, Refusal::notAFolder},
        {"a link to a folder of this user's own", root / "link", Refusal::notAFolder},
        {"in a missing folder", root / "missing/inner", Refusal::missing},
    };
    for (const auto& each : cases)
        EXPECT_EQ(PrivateFolder::ensure(each.folder), each.refusal) << each.what;
    EXPECT_EQ(PrivateFolder::check(root / "made"), std::nullopt);
    EXPECT_EQ(PrivateFolder::check(root / "absent"), Refusal::missing);
    EXPECT_FALSE(fs::exists(root / "absent")) << "checked, not made";
    EXPECT_EQ(modeOf(root / "open"), 0755u) << "a refused folder is left as it was";
}

// Only a process that may give a folder away (root, as in the test container) can show a folder
// of another user's.
TEST(PrivateFolderTest, RefusesAFolderOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    test::TemporaryFolder root;
    fs::create_directory(root / "theirs");
    ::chmod((root / "theirs").c_str(), 0700);
    ASSERT_EQ(::chown((root / "theirs").c_str(), 65534, 65534), 0);
    EXPECT_EQ(PrivateFolder::ensure(root / "theirs"), Refusal::othersOwnIt);
}

TEST(PrivateFolderTest, TheTemporaryFolderIsNamedForThisUser)
{
    const fs::path folder = PrivateFolder::temporaryFolder();
    EXPECT_EQ(folder.filename(), "quorvalen-" + std::to_string(::getuid()));
    EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
}

} // namespace
} // namespace qv
