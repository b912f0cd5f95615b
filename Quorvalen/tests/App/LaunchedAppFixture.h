#pragma once

#include "App/AudioServices.h"
#include "App/MainWindow/MainWindow.h"
#include "App/QuorvalenApp.h"
#include "App/Splash/SplashView.h"
#include "Audio/AudioFixtures.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::test {

// The whole application launched on fake audio devices, past its splash, with
// its main window active.
class LaunchedAppTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        defaults.setBoolean("Quorvalen.hasLaunchedBefore", true);
        app = std::make_unique<QuorvalenApp>(
            defaults,
            makeAudioServices(defaults, std::make_unique<FakeAudioSystem>(devices), folder / "samples"));
        app->launch();
        // The tests read the application past its splash, which goes at once, unpainted.
        if (SplashView* splash = app->mainWindow()->splash())
            splash->hide();
        app->mainWindow()->dismissSplash();
        ASSERT_TRUE(QTest::qWaitFor([this] { return app->mainWindow()->splash() == nullptr; },
                                    3000 + patientMilliseconds));
        activate(*app->mainWindow());
    }
    // Windows are deleted, not closed: closing the last one would quit.
    void TearDown() override { delete app->mainWindow(); }

    static void activate(QWidget& window)
    {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    std::vector<AudioDeviceDescription> devices;
    std::unique_ptr<QuorvalenApp> app;
};

} // namespace qv::test
