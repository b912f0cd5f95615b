/*
 * Checks that a plugin list kept on disk is handed back only while the bundle folders still carry
 * the stamps it was written with, and only if the file is whole and well formed. The first two
 * tests write and read the file directly inside a temporary folder. The last one goes through
 * PluginLibrary and the folders lv2Folders() gives, where at least one plugin must be found.
 */
#include "Pedalboard/PluginCatalogueCache.h"
#include "Pedalboard/PluginLibrary.h"

#include "QuorvalenModels/Storage/AtomicFile.h"

#include <TestSupport/TemporaryFolder.h>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace qv {
namespace {

using namespace PluginCatalogueCache;

class PluginCatalogueCacheTest : public test::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        for (const char* bundle : {"a.lv2", "b.lv2"}) {
            std::filesystem::create_directories(folder / "lv2" / bundle);
            std::ofstream(folder / "lv2" / bundle / "manifest.ttl") << "# " << bundle;
        }
        // A plain file beside the bundles must not get a stamp: the first test counts exactly two.
        std::ofstream(folder / "lv2" / "not-a-bundle.txt") << "x";
    }

    // The second folder does not exist, so a missing search folder has to add nothing and must not
    // make the call fail.
    std::vector<BundleStamp> stamps() { return bundleStamps({folder / "lv2", folder / "nowhere"}); }

    std::filesystem::path file() const { return folder / "cache" / "catalogue.json"; }

    static PluginDescription plugin(const std::string& uri, const std::string& name)
    {
        PluginDescription description;
        description.uri = uri;
        description.name = name;
        description.maker = "Maker";
        description.audioInputs = 1;
        description.audioOutputs = 2;
        description.codes = pluginCodes(uri, false);
        return description;
    }

    void writeText(const std::string& text) { writeFileAtomically(file(), {text.begin(), text.end()}); }
};

TEST_F(PluginCatalogueCacheTest, KeepsTheListForTheSameBundlesOnly)
{
    const auto bundles = stamps();
    ASSERT_EQ(bundles.size(), 2u) << "the bundle folders, not the files beside them";
    const std::vector<PluginDescription> plugins{plugin("urn:a", "A"), plugin("urn:b", "B\u00e9")};
    ASSERT_TRUE(write(file(), bundles, plugins));
    const auto read = PluginCatalogueCache::read(file(), stamps());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[1].name, "B\u00e9");
    EXPECT_EQ((*read)[1].codes, plugins[1].codes);
    EXPECT_EQ((*read)[0].audioOutputs, 2);

    // A package updated in place, one added, one removed: the list is made again.
    const auto later =
        std::filesystem::last_write_time(folder / "lv2" / "b.lv2" / "manifest.ttl") + std::chrono::seconds(5);
    // The time is moved forward by five seconds explicitly; rewriting the file at once could leave
    // the same time on a coarse clock.
    std::filesystem::last_write_time(folder / "lv2" / "b.lv2" / "manifest.ttl", later);
    EXPECT_FALSE(PluginCatalogueCache::read(file(), stamps()));
    // A fresh list for the present stamps, so that the next refusal can come from the added bundle
    // alone.
    ASSERT_TRUE(write(file(), stamps(), plugins));
    std::filesystem::create_directories(folder / "lv2" / "c.lv2");
    EXPECT_FALSE(PluginCatalogueCache::read(file(), stamps()));
    // With c.lv2 gone the folder holds the kept bundles again, which leaves the removal of a.lv2
    // as the one difference.
    std::filesystem::remove_all(folder / "lv2" / "c.lv2");
    std::filesystem::remove_all(folder / "lv2" / "a.lv2");
    EXPECT_FALSE(PluginCatalogueCache::read(file(), stamps()));
}

TEST_F(PluginCatalogueCacheTest, ADamagedTooLargeOrNewerFileIsNotTrusted)
{
    const auto bundles = stamps();
    ASSERT_TRUE(write(file(), bundles, {plugin("urn:a", "A")}));
    const auto bytes = readWholeFile(file(), maximumFileSize);
    std::string text(bytes.begin(), bytes.end());
    // If the text to replace is not in the file, find gives npos and replace throws
    // std::out_of_range, so a change of the written format cannot turn a damaged case into an
    // undamaged one unnoticed.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        auto copy = text;
        copy.replace(copy.find(from), from.size(), to);
        return copy;
    };
    for (const std::string& damaged :
         {text.substr(0, text.size() / 2), replaced("\"formatVersion\": 1", "\"formatVersion\": 2"),
          replaced("\"formatVersion\": 1", "\"formatVersion\": \"1\""),
          replaced("\"audioInputs\": 1", "\"audioInputs\": 0"), replaced("\"name\": \"A\"", "\"name\": 7"),
          std::string("[]")}) {
        writeText(damaged);
        EXPECT_FALSE(PluginCatalogueCache::read(file(), bundles)) << damaged;
    }
    writeText(std::string(maximumFileSize + 1, ' '));
    EXPECT_FALSE(PluginCatalogueCache::read(file(), bundles));
    EXPECT_FALSE(PluginCatalogueCache::read(folder / "missing.json", bundles));
}

// A second launch shows the list at once, from the kept one, without reading any description.
TEST_F(PluginCatalogueCacheTest, ASecondLibraryListsFromTheKeptList)
{
    const auto cache = folder / "catalogue.json";
    {
        PluginLibrary first(WorkerMode::synchronous, cache);
        // The spy is attached before refresh(), or signals sent during that call would be missed.
        QSignalSpy progress(&first, &PluginLibrary::listingProgress);
        first.refresh();
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.isListed(); }, 30000));
        ASSERT_FALSE(first.available().empty());
        EXPECT_GE(progress.count(), 2) << "progress while reading, then the end";
    }
    const auto bundles = bundleStamps(lv2Folders());
    auto kept = PluginCatalogueCache::read(cache, bundles);
    ASSERT_TRUE(kept);
    // The changed name marks the kept file: the second library can show it only by taking its list
    // from there.
    kept->front().name = "Kept name";
    ASSERT_TRUE(write(cache, bundles, *kept));

    PluginLibrary second(WorkerMode::synchronous, cache);
    QSignalSpy progress(&second, &PluginLibrary::listingProgress);
    second.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isListed(); }, 30000));
    EXPECT_EQ(second.available().front().name, "Kept name");
    EXPECT_EQ(progress.count(), 1) << "only the end: no description was read";
}

} // namespace
} // namespace qv
