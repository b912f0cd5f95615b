#include "TestSupport/PinnedPluginLibraries.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include <unistd.h>

// UI tests need one QApplication for the whole run, on the offscreen platform unless
// the caller asked for another. They run in a home under the test folder even when started
// by hand, so that no test reads or writes the user's own settings and library, and they see
// only the plug-in bundles of their own LV2 folder. ctest starts every test as a process of
// its own, many at once: each process gets a home of its own, so that one test resetting its
// settings never pulls them from under another.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QByteArray home = QByteArray(QV_TEST_HOME) + "/run-" + QByteArray::number(::getpid());
    std::error_code ignored;
    std::filesystem::remove_all(home.toStdString(), ignored);
    std::filesystem::create_directories(home.toStdString(), ignored);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    qputenv("LV2_PATH", QV_TEST_LV2_PATH);
    qv::test::pinPluginLibraries(QV_TEST_LV2_PATH);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(home.toStdString(), ignored);
    return result;
}
