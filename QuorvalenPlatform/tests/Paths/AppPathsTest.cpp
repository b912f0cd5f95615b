/*
 * Checks where the document folders sit inside the support folder, and that ensureFolder creates
 * nested folders.
 */
#include "QuorvalenPlatform/Paths/AppPaths.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AppPathsTest, DocumentFoldersSitInTheSupportFolder)
{
    EXPECT_EQ(AppPaths::scoresFolder(), AppPaths::supportFolder() / "Partitions");
    EXPECT_EQ(AppPaths::backingSongsFolder(), AppPaths::supportFolder() / "Grilles");
    EXPECT_EQ(AppPaths::supportFolder().filename(), "Quorvalen");
}

TEST(AppPathsTest, EnsureFolderCreatesNestedFoldersAndRefusesAFile)
{
    test::TemporaryFolder folder;
    EXPECT_TRUE(AppPaths::ensureFolder(folder / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));
    // The path exists but is no folder, so a check for existence alone would wrongly give true.
    const auto file = folder.write("plain", "x");
    EXPECT_FALSE(AppPaths::ensureFolder(file));
}

} // namespace
} // namespace qv
