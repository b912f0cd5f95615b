#include "TestSupport/AfterEachTest.h"
#include "TestSupport/PinnedPluginLibraries.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

// A test program may run many tests in one process: after each test, what its module
// registered runs (TestSupport/AfterEachTest.h), a window it left on screen is hidden, what it
// left for deletion is deleted, and the application's palette and font are set back, so that
// the next test starts as the first did (placement and focus tests look at the windows on
// screen, pixel tests at the colours and fonts).
class ProcessStateReset : public ::testing::EmptyTestEventListener {
public:
    ProcessStateReset() : palette_(QApplication::palette()), font_(QApplication::font()) {}

private:
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        qv::test::runAfterEachTest();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (QApplication::palette() != palette_)
            QApplication::setPalette(palette_);
        if (QApplication::font() != font_)
            QApplication::setFont(font_);
    }

    QPalette palette_;
    QFont font_;
};

} // namespace

// UI tests need one QApplication for the whole run, on the offscreen platform unless
// the caller asked for another. They run in a home under the test folder even when started
// by hand, so that no test reads or writes the user's own settings and library, and they see
// only the plug-in bundles of their own LV2 folder. ctest starts many test processes at once
// (a case or a shard each): each process gets a home of its own, so that one test resetting its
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(home.toStdString(), ignored);
    return result;
}
