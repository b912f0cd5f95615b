/*
 * Loads a BassSampleLibrary from a temporary or a complete sample folder and checks whether
 * SampleLoadAlert puts a message box over the window. The alert is built before loadAll(), and the
 * box is looked up straight after it, without turning the event loop.
 */
#include "App/SampleLoadAlert.h"

#include "Audio/AudioFixtures.h"
#include "Audio/BassSampleLibrary.h"

#include <TestSupport/TemporaryFolder.h>

#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

class SampleLoadAlertTest : public test::TemporaryFolderTest {
protected:
    QWidget window;
};

TEST_F(SampleLoadAlertTest, MissingRecordingsAreToldOnceWithWhatWasFoundAndWhere)
{
    // A single bass recording is present, which gives the "1 of its 28" and "0 of its 2" expected
    // in the text.
    std::filesystem::copy_file(test::syntheticSampleFolder() / "E2.wav", folder / "E2.wav");
    BassSampleLibrary library(folder.path());
    SampleLoadAlert alert(library, [this] { return &window; });
    window.show();
    library.loadAll();
    ASSERT_NE(alert.box(), nullptr);
    EXPECT_EQ(alert.box()->parentWidget(), &window);
    EXPECT_TRUE(alert.box()->isVisible());
    const QString text = alert.box()->informativeText();
    EXPECT_TRUE(text.contains(QStringLiteral("1 of its 28 bass notes and 0 of its 2 demo")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(folder.path().string()))) << text.toStdString();

    // Closing hides the box but leaves it a child of the window, so the count after the second
    // load stays 1.
    alert.box()->close();
    library.loadAll();
    EXPECT_EQ(window.findChildren<QMessageBox*>().size(), 1); // the closed one, not a second
}

TEST_F(SampleLoadAlertTest, ACompleteSetSaysNothing)
{
    BassSampleLibrary library(test::syntheticSampleFolder());
    SampleLoadAlert alert(library, [this] { return &window; });
    library.loadAll();
    EXPECT_EQ(alert.box(), nullptr);
}

} // namespace
} // namespace qv
