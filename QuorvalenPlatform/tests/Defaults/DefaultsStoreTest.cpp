#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class DefaultsStoreTest : public test::TemporaryFolderTest {
protected:
    QString path() const { return QString::fromStdString((folder / "config/defaults.json").string()); }
    void writeFile(std::string_view bytes) const { folder.write("config/defaults.json", bytes); }
};

TEST_F(DefaultsStoreTest, StartsEmptyWithoutFileAndWritesNothingUntilAssigned)
{
    DefaultsStore store(path());
    EXPECT_EQ(store.loadOutcome(), DefaultsStore::LoadOutcome::noFile);
    EXPECT_FALSE(store.contains("Quorvalen.rootNote"));
    EXPECT_FALSE(std::filesystem::exists(folder / "config/defaults.json"));
}

TEST_F(DefaultsStoreTest, ValuesKeepTheirJsonTypesAcrossARestart)
{
    {
        DefaultsStore store(path());
        store.setInteger("Quorvalen.rootNote", 14);
        store.setText("Quorvalen.digits", "42");
        store.setBoolean("isLeftHanded", true);
        store.setNumber("referenceA4", 442.5);
        store.setTextList("Quorvalen.favoriteScaleIDs", {"dorian", "blues"});
        store.setValue("Quorvalen.window.main", {{"x", 10}, {"y", 20}});
    }
    DefaultsStore store(path());
    EXPECT_EQ(store.loadOutcome(), DefaultsStore::LoadOutcome::loaded);
    EXPECT_EQ(store.integer("Quorvalen.rootNote"), 14);
    EXPECT_EQ(store.text("Quorvalen.digits"), "42");
    EXPECT_FALSE(store.integer("Quorvalen.digits").has_value());
    EXPECT_EQ(store.boolean("isLeftHanded"), true);
    EXPECT_EQ(store.number("referenceA4"), 442.5);
    EXPECT_FALSE(store.integer("referenceA4").has_value());
    EXPECT_EQ(store.textList("Quorvalen.favoriteScaleIDs"), (std::vector<std::string>{"dorian", "blues"}));
    EXPECT_EQ(store.dictionary("Quorvalen.window.main")->at("y"), 20);
}

TEST_F(DefaultsStoreTest, StrictReadersRefuseOtherKinds)
{
    writeFile(R"({"formatVersion": 1, "values": {
        "wholeDouble": 3.0, "fraction": 2.5, "mixedList": ["a", 1], "flag": 1, "text": "x"}})");
    DefaultsStore store(path());
    EXPECT_EQ(store.integer("wholeDouble"), 3);
    EXPECT_FALSE(store.integer("fraction").has_value());
    EXPECT_FALSE(store.textList("mixedList").has_value());
    EXPECT_FALSE(store.boolean("flag").has_value());
    EXPECT_FALSE(store.text("flag").has_value());
    EXPECT_FALSE(store.dictionary("text").has_value());
    EXPECT_FALSE(store.number("missing").has_value());
}

TEST_F(DefaultsStoreTest, LenientBooleanReading)
{
    writeFile(R"({"formatVersion": 1, "values": {"t": true, "one": 1, "zero": 0, "yes": "YES",
        "word": "maybe", "list": [true]}})");
    DefaultsStore store(path());
    const std::vector<std::pair<const char*, bool>> cases = {
        {"t", true},     {"one", true},   {"zero", false},  {"yes", true},
        {"word", false}, {"list", false}, {"absent", false}};
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(store.boolReading(key), expected) << key;
}

TEST_F(DefaultsStoreTest, PublishesEveryAssignmentAndRemoval)
{
    DefaultsStore store(path());
    QStringList published;
    QObject::connect(&store, &DefaultsStore::changed, [&](const QString& key) { published << key; });
    store.setInteger("a", 1);
    store.setInteger("a", 1);
    store.remove("a");
    store.remove("a");
    EXPECT_EQ(published, (QStringList{"a", "a", "a"}));
}

TEST_F(DefaultsStoreTest, RegisteredDefaultsAnswerOnlyForMissingValuesAndAreNotWritten)
{
    DefaultsStore store(path());
    store.registerDefaults({{"NSInitialToolTipDelay", 300}, {"b", "x"}});
    store.setText("b", "stored");
    EXPECT_EQ(store.integer("NSInitialToolTipDelay"), 300);
    EXPECT_EQ(store.text("b"), "stored");
    store.remove("b");
    EXPECT_EQ(store.text("b"), "x");
    DefaultsStore reopened(path());
    EXPECT_TRUE(reopened.storedKeys().empty());
}

TEST_F(DefaultsStoreTest, DamagedFileIsKeptAsideAndNeverOverwritten)
{
    const std::string damaged = R"({"formatVersion": 1, "values": {"a": 1)";
    for (const std::string_view bytes :
         {std::string_view(damaged), std::string_view("[1, 2]"), std::string_view(R"({"values": {}})")}) {
        writeFile(bytes);
        DefaultsStore store(path());
        EXPECT_EQ(store.loadOutcome(), DefaultsStore::LoadOutcome::damagedMovedAside) << bytes;
        EXPECT_FALSE(store.contains("a"));
        store.setInteger("b", 2);
        EXPECT_TRUE(std::filesystem::exists(folder / "config/defaults.json"));
    }
    EXPECT_EQ(folder.read("config/defaults.json.damaged"), damaged);
    EXPECT_EQ(folder.read("config/defaults.json.damaged-2"), "[1, 2]");
    EXPECT_TRUE(std::filesystem::exists(folder / "config/defaults.json.damaged-3"));
}

TEST_F(DefaultsStoreTest, NewerFileIsReadNeitherTrustedNorReplaced)
{
    const std::string newer = R"({"formatVersion": 2, "values": {"a": 1}})";
    writeFile(newer);
    DefaultsStore store(path());
    EXPECT_EQ(store.loadOutcome(), DefaultsStore::LoadOutcome::tooNew);
    EXPECT_FALSE(store.persists());
    store.setInteger("a", 5);
    EXPECT_EQ(store.integer("a"), 5);
    EXPECT_EQ(folder.read("config/defaults.json"), newer);
}

TEST_F(DefaultsStoreTest, WritesSortedPrettyJsonWithoutLeftovers)
{
    DefaultsStore store(path());
    store.setInteger("b", 1);
    store.setInteger("a", 2);
    EXPECT_EQ(folder.read("config/defaults.json"),
              "{\n  \"formatVersion\": 1,\n  \"values\": {\n    \"a\": 2,\n    \"b\": 1\n  }\n}\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "config"))
        ++files;
    EXPECT_EQ(files, 1);
}

} // namespace
} // namespace qv
