/*
 * Runs the whole application over a fake audio system and checks both ends of openFiles: a score
 * shows in a reader window, and a missing file in an alert. Settings and samples stay in the
 * temporary folder, so nothing of the user's is read or changed. Both results are waited for by
 * turning the event loop.
 */
#include "ScoreFixtures.h"

#include "App/AudioServices.h"
#include "App/MainWindow/MainWindow.h"
#include "App/QuorvalenApp.h"
#include "Audio/AudioFixtures.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scores/ScoreWindows.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/WindowManager.h"

#include "TestSupport/QtTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Documents handed over on the command line, as the desktop hands them.
class ScoreFilesAppTest : public test::TemporaryFolderTest {
protected:
    std::unique_ptr<QuorvalenApp> makeApp()
    {
        // Set before the app is built, so that it starts as one that has run before.
        defaults.setBoolean("Quorvalen.hasLaunchedBefore", true);
        auto audio =
            makeAudioServices(defaults, std::make_unique<test::FakeAudioSystem>(devices), folder / "samples");
        return std::make_unique<QuorvalenApp>(defaults, std::move(audio));
    }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    std::vector<AudioDeviceDescription> devices;
};

TEST_F(ScoreFilesAppTest, AScoreFileOpensInAReaderWindowAndAMissingFileIsTold)
{
    auto app = makeApp();
    app->launch();
    const Score score = test::makeScore("Command line groove");
    const Bytes bytes = ScoreStore::encode(score);
    const auto path = folder.write("Groove.quorvalen", std::string(bytes.begin(), bytes.end()));
    app->openFiles({QString::fromStdString(path.string())});
    // The window is waited for, as it need not exist when openFiles returns.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !app->windows().groupWindows(ScoreWindows::readerGroup).empty(); },
                        test::patientMilliseconds));
    QWidget* reader = app->windows().groupWindows(ScoreWindows::readerGroup).front();
    EXPECT_EQ(reader->windowTitle(),
              localizedFormat("scores.window.read", {std::string("Command line groove")}));
    delete reader;

    // The alert is modal: it is answered from the event loop it runs.
    QString told;
    QTimer answer;
    // Timers go on firing inside the alert's own event loop, so this one finds the box within
    // about 20 ms. The text is taken before accept closes the box and lets the test go on.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->informativeText();
            box->accept();
        }
    });
    answer.start(20);
    const std::string missing = (folder / "Missing.quorvalen").string();
    app->openFiles({QString::fromStdString(missing)});
    // Holds whether the alert was answered inside openFiles or shows only now.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, test::patientMilliseconds));
    EXPECT_EQ(told, localizedFormat("scores.open.missing", {missing}));
    delete app->mainWindow();
}

} // namespace
} // namespace qv
