#include "TestSupport/PinnedPluginLibraries.h"

#include <QApplication>

#include <gtest/gtest.h>

// UI tests need one QApplication for the whole run, on the offscreen platform unless
// the caller asked for another. They run in the home ctest gives them even when started
// by hand, so that no test reads or writes the user's own settings and library, and they see
// only the plug-in bundles of their own LV2 folder.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QByteArray home(QV_TEST_HOME);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    qputenv("LV2_PATH", QV_TEST_LV2_PATH);
    qv::test::pinPluginLibraries(QV_TEST_LV2_PATH);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
