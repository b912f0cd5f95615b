/*
 * Runs SettingsFileNotice against a real DefaultsStore on a file in a temporary folder, with a
 * recorder in place of the message box. The store meets the trouble, while loading, reading
 * records or writing, and the notice turns it into alerts that land in `told`. Nothing may arrive
 * there before beginTelling(), so the tests cause problems on both sides of that call and then
 * compare counts and texts. The last test leaves the store out and checks the real message box.
 */
#include "App/Notices/SettingsFileNotice.h"

#include "Presets/StoredRecords.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Localization/Localizer.h"
#include "TestSupport/TemporaryFolder.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qv {
namespace {

class SettingsFileNoticeTest : public test::TemporaryFolderTest {
protected:
    QString path() const { return QString::fromStdString((folder / "config/defaults.json").string()); }
    // The returned function captures the fixture, so a notice built with it must not outlive the
    // test.
    SettingsFileNotice::Presenter recorder()
    {
        return [this](const SettingsAlert& alert) { told.push_back(alert); };
    }
    // Makes every later write fail: a folder with content where the file should be.
    void blockWrites() const
    {
        // The file has to go first, since a folder cannot be created under a name that a file
        // holds. Removing a path that does not exist is no error.
        std::filesystem::remove(folder / "config/defaults.json");
        folder.write("config/defaults.json/keep", "x");
    }
    // remove_all is needed because the blocking folder has content, which a plain remove refuses
    // to delete.
    void unblockWrites() const { std::filesystem::remove_all(folder / "config/defaults.json"); }

    std::vector<SettingsAlert> told;
};

// Stored presets that cannot be read are kept aside out of sight: the user is told once
// per run, however many lists and readings meet them.
TEST_F(SettingsFileNoticeTest, RecordsKeptAsideAreToldOnce)
{
    DefaultsStore defaults(path());
    // The text between the two numbers makes get<int>() throw, so reading this list yields {1, 2}
    // and one record to keep aside.
    defaults.setValue("Presets.user", nlohmann::json::array({1, "dated in year 300000", 2}));
    defaults.setValue("Boards.user", nlohmann::json::array({"unreadable"}));
    const auto read = [&](const char* key) {
        return readStoredRecords<int>(defaults, key, std::string(key) + ".backup",
                                      [](const nlohmann::json& record) { return record.get<int>(); });
    };
    EXPECT_EQ(read("Presets.user"), (std::vector<int>{1, 2})) << "read before telling begins";
    SettingsFileNotice notice(defaults, recorder());
    EXPECT_TRUE(told.empty());
    notice.beginTelling();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].message, localized("settings.alert.keptAside.title"));
    EXPECT_TRUE(told[0].informativeText.contains(path()));

    // One key is read again and another for the first time: neither adds an alert, yet the store
    // lists both backup keys, each once.
    read("Presets.user");
    read("Boards.user");
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(defaults.keptAsideKeys(),
              (std::vector<std::string>{"Presets.user.backup", "Boards.user.backup"}));
}

TEST_F(SettingsFileNoticeTest, ProblemsWaitForTellingAndAreEachToldOnce)
{
    // The JSON stops where the object for "values" should begin, so it cannot be parsed.
    folder.write("config/defaults.json", "{\"formatVersion\": 1, \"values\": ");
    DefaultsStore defaults(path());
    SettingsFileNotice notice(defaults, recorder());
    // Blocked only after the store is constructed, so that loading meets the damaged text and the
    // write below meets the folder.
    blockWrites();
    defaults.setInteger("Quorvalen.launchCount", 1);
    EXPECT_TRUE(told.empty());

    notice.beginTelling();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].message, localized("settings.alert.damaged.title"));
    EXPECT_TRUE(told[0].informativeText.contains(path() + ".damaged"))
        << told[0].informativeText.toStdString();
    EXPECT_EQ(told[1].message, localized("settings.alert.unsaved.title"));
    EXPECT_TRUE(told[1].informativeText.contains(folder.path().c_str()));

    // A later spell of failed writes, after one that worked, is not told again.
    unblockWrites();
    EXPECT_TRUE(defaults.setInteger("Quorvalen.launchCount", 2));
    // With no write pending the first spell of failures is over, so the next failure starts a
    // second one.
    EXPECT_FALSE(defaults.isWritePending());
    blockWrites();
    defaults.setInteger("Quorvalen.launchCount", 3);
    notice.beginTelling();
    EXPECT_EQ(told.size(), 2u);
    // The store answers with the new value although the file could not take it.
    EXPECT_EQ(defaults.integer("Quorvalen.launchCount"), 3);
}

TEST_F(SettingsFileNoticeTest, EachLoadOutcomeHasItsOwnWordsAndNamesTheFile)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        // Null means that the load must raise no alert.
        const char* titleKey;
    };
    const std::vector<Case> cases = {
        {"newer", [&] { folder.write("config/defaults.json", R"({"formatVersion": 9, "values": {}})"); },
         "settings.alert.tooNew.title"},
        {"pipe", [&] { ::mkfifo((folder / "config/defaults.json").c_str(), 0600); },
         "settings.alert.unreadable.title"},
        {"fine", [&] { folder.write("config/defaults.json", R"({"formatVersion": 1, "values": {}})"); },
         nullptr},
    };
    for (const Case& each : cases) {
        // Clears what the previous case left: "fine" would otherwise write to the pipe, and
        // opening a pipe for writing waits for a reader.
        std::filesystem::remove_all(folder / "config");
        std::filesystem::create_directories(folder / "config");
        each.prepare();
        told.clear();
        DefaultsStore defaults(path());
        SettingsFileNotice notice(defaults, recorder());
        notice.beginTelling();
        if (each.titleKey == nullptr) {
            EXPECT_TRUE(told.empty()) << each.name;
            continue;
        }
        ASSERT_EQ(told.size(), 1u) << each.name;
        EXPECT_EQ(told[0].message, localized(each.titleKey)) << each.name;
        // If localized() merely returned the key, the comparison above would still pass; this one
        // demands real words.
        EXPECT_NE(told[0].message, QString::fromUtf8(each.titleKey)) << each.name;
        EXPECT_TRUE(told[0].informativeText.contains(path())) << each.name;
    }
}

TEST_F(SettingsFileNoticeTest, MessageBoxIsASheetThatDoesNotHoldTheApplication)
{
    QWidget window;
    window.show();
    SettingsFileNotice::presentMessageBox(&window, {QStringLiteral("Title"), QStringLiteral("Detail")});
    auto* box = window.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    // Still visible after the call has returned, so presenting does not wait for an answer.
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->text(), QStringLiteral("Title"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Detail"));
    EXPECT_EQ(box->defaultButton()->text(), localized("settings.alert.ok"));
    box->defaultButton()->click();
    // No event loop runs here, so deferred deletions have to be delivered by hand before the box
    // can be gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChild<QMessageBox*>(), nullptr);
}

} // namespace
} // namespace qv
