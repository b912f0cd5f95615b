/*
 * Checks how a DefaultsStore loads, reads, publishes and saves a JSON file inside a temporary
 * folder. Tests seed the file as raw bytes or through a first store, then construct a store on the
 * same path: loading happens in the constructor, so a second store stands for a restart. The load
 * outcome decides what follows: a damaged file is moved aside and saving goes on, while an
 * unreadable or newer one stays in place and the store does not persist. Assignments reach the
 * file at once, unless the write fails; then they stay pending until a flush succeeds.
 */
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace qv {
namespace {

class DefaultsStoreTest : public test::TemporaryFolderTest {
protected:
    // The config folder does not exist at first, so a test that writes no file itself relies on
    // the store's first save to create it.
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
        // The scope ends this store before the next one reads the file, so the values checked
        // below can come only from disk.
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
    // Text made of digits stays text: "42" is not converted when read as an integer.
    EXPECT_FALSE(store.integer("Quorvalen.digits").has_value());
    EXPECT_EQ(store.boolean("isLeftHanded"), true);
    EXPECT_EQ(store.number("referenceA4"), 442.5);
    EXPECT_FALSE(store.integer("referenceA4").has_value());
    EXPECT_EQ(store.textList("Quorvalen.favoriteScaleIDs"), (std::vector<std::string>{"dorian", "blues"}));
    EXPECT_EQ(store.dictionary("Quorvalen.window.main")->at("y"), 20);
}

TEST_F(DefaultsStoreTest, StrictReadersRefuseOtherKinds)
{
    // A whole double such as 3.0 passes as an integer, 2.5 does not. One element of another kind
    // makes the whole list unreadable instead of shortening it, and the number 1 is no boolean
    // here, unlike in boolReading.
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
    // boolReading gives a plain bool, so whatever it cannot interpret, such as an unknown word, a
    // list or an absent key, comes out false, the same as a stored 0.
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
    // Assigning an equal value publishes again, but removing an absent key does not: two
    // assignments and one effective removal give three signals from four calls.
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
    // Removing the stored value uncovers the registered one, so a removed key can still answer.
    store.remove("b");
    EXPECT_EQ(store.text("b"), "x");
    // Registrations belong to one store object. This second store has none, so an empty key list
    // shows that neither 300 nor "x" was saved.
    DefaultsStore reopened(path());
    EXPECT_TRUE(reopened.storedKeys().empty());
}

TEST_F(DefaultsStoreTest, DamagedFileIsKeptAsideAndNeverOverwritten)
{
    // Both closing braces are absent, so the text breaks off after a complete value; even that
    // value must not be salvaged.
    const std::string damaged = R"({"formatVersion": 1, "values": {"a": 1)";
    writeFile(damaged);
    DefaultsStore store(path());
    EXPECT_EQ(store.loadOutcome(), DefaultsStore::LoadOutcome::damagedMovedAside);
    EXPECT_EQ(store.damagedCopyPath(), path() + ".damaged");
    EXPECT_FALSE(store.contains("a"));
    store.setInteger("b", 2);
    // Saving goes on under the original name, since the damaged bytes now live in their own file.
    EXPECT_EQ(DefaultsStore(path()).integer("b"), 2);
    EXPECT_EQ(folder.read("config/defaults.json.damaged"), damaged);
}

// Nesting, size, numbers and versions that the store must not trust. Each file is
// moved aside whole and the store starts empty, without reading a value of it.
TEST_F(DefaultsStoreTest, HostileFilesAreTreatedAsDamaged)
{
    // A depth of 3 gives "[[[]]]".
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The valid "a" beside the tested value shows that one bad value discards the whole file, good
    // values included.
    const auto valuesFile = [](const std::string& value) {
        return R"({"formatVersion": 1, "values": {"a": 1, "b": )" + value + "}}";
    };
    // Compact, but hundreds of megabytes once written back with indentation.
    std::string wide = std::string(60, '[');
    for (int i = 0; i < 200'000; ++i)
        wide += "0,";
    wide += "0" + std::string(60, ']');
    // A text of maximumFileSize characters passes the limit once its quotes and the surrounding
    // object are added. 1e999 exceeds the largest double, about 1.8e308. 18446744073709551615 is
    // 2^64 - 1, which would turn into -1 if it were forced into a signed 64-bit version number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"300,000 deep", valuesFile(nested(300'000))},
        {"one level too deep", valuesFile(nested(DefaultsStore::maximumValueDepth + 1))},
        {"wide when indented", valuesFile(wide)},
        {"larger than the limit", valuesFile('"' + std::string(DefaultsStore::maximumFileSize, 'x') + '"')},
        {"number beyond double", valuesFile("1e999")},
        {"version below one", R"({"formatVersion": -5, "values": {"a": 1}})"},
        {"version zero", R"({"formatVersion": 0, "values": {"a": 1}})"},
        {"version beyond 64 bits", R"({"formatVersion": 18446744073709551615, "values": {"a": 1}})"},
        {"version as text", R"({"formatVersion": "1", "values": {"a": 1}})"},
        {"version missing", R"({"values": {"a": 1}})"},
        {"values not an object", R"({"formatVersion": 1, "values": [1]})"},
        {"not an object", "[1, 2]"},
    };
    for (const auto& [name, bytes] : cases) {
        writeFile(bytes);
        const DefaultsStore store(path());
        EXPECT_EQ(store.loadOutcome(), DefaultsStore::LoadOutcome::damagedMovedAside) << name;
        EXPECT_TRUE(store.storedKeys().empty()) << name;
        // The newest copy takes the plain .damaged name, so this file belongs to the current case
        // although earlier cases left copies too.
        EXPECT_EQ(folder.read("config/defaults.json.damaged").size(), bytes.size()) << name;
    }
}

TEST_F(DefaultsStoreTest, DeepestAllowedValueLoadsAndIsWrittenBack)
{
    // Exactly the limit must load; one level more is refused as damaged in the test above.
    const int depth = DefaultsStore::maximumValueDepth;
    writeFile(R"({"formatVersion": 1, "values": {"b": )" + std::string(depth, '[') + std::string(depth, ']')
              + "}}");
    DefaultsStore store(path());
    ASSERT_EQ(store.loadOutcome(), DefaultsStore::LoadOutcome::loaded);
    // An assignment saves the whole file, so this puts the deep value through writing as well as
    // reading.
    EXPECT_TRUE(store.setInteger("a", 1));
    EXPECT_EQ(DefaultsStore(path()).value("b"), store.value("b"));
}

TEST_F(DefaultsStoreTest, KeepsOnlyTheNewestDamagedCopies)
{
    // A copy numbered beyond the limit, as kept by versions that never removed any.
    folder.write("config/defaults.json.damaged-7", "old");
    // Five damaged starts leave three copies: the newest without a number, then -2 and -3 with
    // rising age. Copies 1 and 2 are gone, and so is the old -7.
    for (int start = 1; start <= 5; ++start) {
        writeFile("damaged " + std::to_string(start));
        EXPECT_EQ(DefaultsStore(path()).loadOutcome(), DefaultsStore::LoadOutcome::damagedMovedAside);
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "config"))
        kept.push_back(entry.path().filename().string() + "=" + folder.read(entry.path()));
    // Directory order is unspecified, hence the sort. '-' sorts before '=', which puts the
    // numbered copies ahead of the plain one.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"defaults.json.damaged-2=damaged 4",
                                              "defaults.json.damaged-3=damaged 3",
                                              "defaults.json.damaged=damaged 5"}));
}

TEST_F(DefaultsStoreTest, IntegersOutsideSixtyFourSignedBitsAreNotIntegers)
{
    // The signed range ends at 9223372036854775807. 9.3e18 is a whole double just above that, so
    // being whole is not enough: the range has to be checked before conversion, which C++ leaves
    // undefined for doubles outside it.
    writeFile(R"({"formatVersion": 1, "values": {"rootNote": 18446744073709551615,
        "largest": 9223372036854775807, "smallest": -9223372036854775808, "wholeDouble": -4.0,
        "bigDouble": 9.3e18, "hugeDouble": 1e300}})");
    const DefaultsStore store(path());
    // A number too large for an integer does not make the file damaged; it just has no integer
    // reading.
    ASSERT_EQ(store.loadOutcome(), DefaultsStore::LoadOutcome::loaded);
    const std::vector<std::pair<const char*, std::optional<std::int64_t>>> cases = {
        {"rootNote", std::nullopt},
        {"largest", std::numeric_limits<std::int64_t>::max()},
        {"smallest", std::numeric_limits<std::int64_t>::min()},
        {"wholeDouble", -4},
        {"bigDouble", std::nullopt},
        {"hugeDouble", std::nullopt},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(store.integer(key), expected) << key;
}

TEST_F(DefaultsStoreTest, RefusesValuesThatWouldBlowUpTheFile)
{
    DefaultsStore store(path());
    ASSERT_TRUE(store.setInteger("b", 1));
    // Taken before the refused assignments, to show at the end that they left the file byte for
    // byte as it was.
    const std::string written = folder.read("config/defaults.json");
    QStringList published;
    QObject::connect(&store, &DefaultsStore::changed, [&](const QString& key) { published << key; });

    // Key "b" already holds 1, so this also checks that a refused value does not erase the one it
    // was to replace.
    nlohmann::json deep = nlohmann::json::array();
    for (int i = 0; i < 10'000; ++i)
        deep = nlohmann::json::array({std::move(deep)});
    EXPECT_FALSE(store.setValue("b", std::move(deep)));

    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 200'000; ++i)
        wide.push_back(0);
    // Indented output gives each zero its own line, and each wrapper shifts those lines by two
    // more spaces: 60 wrappers add 120 bytes to each of 200,000 lines, 24 MB in all.
    for (int i = 0; i < 60; ++i)
        wide = nlohmann::json::array({std::move(wide)});
    EXPECT_FALSE(store.setValue("c", std::move(wide)));

    EXPECT_EQ(store.integer("b"), 1);
    EXPECT_FALSE(store.contains("c"));
    EXPECT_TRUE(published.isEmpty());
    EXPECT_EQ(folder.read("config/defaults.json"), written);
}

TEST_F(DefaultsStoreTest, UnwritableFolderKeepsChangesAndWritesThemLater)
{
    // A file where the folder should be: no process, root included, can write there.
    folder.write("config", "in the way");
    DefaultsStore store(path());
    int failures = 0;
    QObject::connect(&store, &DefaultsStore::writeFailed, [&] { ++failures; });
    // True means the value was accepted, not that it was saved; compare setValue above, which
    // returns false and keeps nothing.
    EXPECT_TRUE(store.setInteger("a", 1));
    EXPECT_TRUE(store.setText("b", "two"));
    EXPECT_EQ(store.integer("a"), 1);
    EXPECT_TRUE(store.isWritePending());
    // Two assignments failed to reach the disk but gave one signal, so a listener must not count
    // signals to learn how many changes are waiting.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(store.flush());

    // With the obstacle gone, a single flush creates the folder and saves both pending values.
    std::filesystem::remove(folder / "config");
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.isWritePending());
    const DefaultsStore reopened(path());
    EXPECT_EQ(reopened.integer("a"), 1);
    EXPECT_EQ(reopened.text("b"), "two");
}

TEST_F(DefaultsStoreTest, PipeInPlaceOfTheFileIsLeftAloneWithoutBlocking)
{
    std::filesystem::create_directories(folder / "config");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((folder / "config/defaults.json").c_str(), 0600), 0);
    DefaultsStore store(path());
    // Unreadable is not damaged: nothing is moved aside, and the store gives up saving so that it
    // cannot replace the pipe.
    EXPECT_EQ(store.loadOutcome(), DefaultsStore::LoadOutcome::unreadable);
    EXPECT_FALSE(store.persists());
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "config/defaults.json"));
}

TEST_F(DefaultsStoreTest, NewerFileIsReadNeitherTrustedNorReplaced)
{
    const std::string newer = R"({"formatVersion": 2, "values": {"a": 1}})";
    writeFile(newer);
    DefaultsStore store(path());
    EXPECT_EQ(store.loadOutcome(), DefaultsStore::LoadOutcome::tooNew);
    EXPECT_FALSE(store.persists());
    store.setInteger("a", 5);
    // The assignment still works in memory, so the program can run on while the newer file keeps
    // its value of 1.
    EXPECT_EQ(store.integer("a"), 5);
    EXPECT_EQ(folder.read("config/defaults.json"), newer);
}

TEST_F(DefaultsStoreTest, WritesSortedPrettyJsonWithoutLeftovers)
{
    DefaultsStore store(path());
    // Assigned in reverse order, so the sorted output cannot come from insertion order.
    store.setInteger("b", 1);
    store.setInteger("a", 2);
    EXPECT_EQ(folder.read("config/defaults.json"),
              "{\n  \"formatVersion\": 1,\n  \"values\": {\n    \"a\": 2,\n    \"b\": 1\n  }\n}\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "config"))
        ++files;
    // A leftover temporary from either of the two saves would raise this count.
    EXPECT_EQ(files, 1);
}

// A save killed before its rename leaves its temporary beside the file: the store clears it when
// it next reads, and leaves a save still under way (a fresh one) and every other file alone.
TEST_F(DefaultsStoreTest, ReadingClearsWhatAKilledSaveLeft)
{
    writeFile("{\"formatVersion\": 1, \"values\": {\"a\": 1}}");
    const auto stale = folder.write("config/.defaults.json.a1B2c3", "{\"formatVersion\": 1");
    const auto fresh = folder.write("config/.defaults.json.Z9y8X7", "{");
    const auto otherFile = folder.write("config/.presets.json.q1w2e3", "{");
    const auto damagedCopy = folder.write("config/defaults.json.damaged", "{");
    // What the settings' earlier writer left: the file's name and six random letters and digits.
    const auto earlierStale = folder.write("config/defaults.json.k3Jd9Q", "{\"formatVersion\": 1");
    // "backup" has six letters too, so length alone cannot mark a file as a leftover.
    const auto namedCopy = folder.write("config/defaults.json.backup", "{");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    // The fresh file is left out and keeps its current time; age is what tells it from the stale
    // one, as both names have the same form.
    for (const auto& file : {stale, otherFile, damagedCopy, earlierStale, namedCopy})
        std::filesystem::last_write_time(file, old);
    DefaultsStore store(path());
    EXPECT_EQ(store.integer("a"), 1);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(std::filesystem::exists(earlierStale));
    EXPECT_TRUE(std::filesystem::exists(namedCopy)) << "a copy the user named";
    EXPECT_TRUE(std::filesystem::exists(fresh)) << "may be a save under way";
    EXPECT_TRUE(std::filesystem::exists(otherFile));
    EXPECT_TRUE(std::filesystem::exists(damagedCopy));
}

// The file keeps what its user made of it: rights kept private stay so, and a file kept
// elsewhere through a link is written there, the link staying.
TEST_F(DefaultsStoreTest, WritesKeepTheFilesRightsAndItsLink)
{
    const auto kept = folder.write("dotfiles/defaults.json", "{\"formatVersion\": 1, \"values\": {}}");
    ::chmod(kept.c_str(), 0600);
    std::filesystem::create_directories(folder / "config");
    std::filesystem::create_symlink(kept, folder / "config/defaults.json");
    DefaultsStore store(path());
    // Renaming a new file onto the link's path would replace the link itself, so the save has to
    // go to its target and carry over the 0600 rights.
    store.setInteger("a", 2);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "config/defaults.json"));
    EXPECT_NE(folder.read("dotfiles/defaults.json").find("\"a\": 2"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::stat(kept.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

} // namespace
} // namespace qv
