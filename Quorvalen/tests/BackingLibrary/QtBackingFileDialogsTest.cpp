#include "../Shell/Windows/KeepingSaveDialogAnswer.h"

#include "BackingLibrary/QtBackingFileDialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

namespace qv {
namespace {

// The song export's save dialog keeps the name on the chosen format's extension, as every
// export dialog of the application does.
TEST(QtBackingFileDialogsTest, TheExportDialogKeepsTheFormatsExtension)
{
    QTemporaryDir folder;
    QtBackingFileDialogs dialogs(nullptr);
    QString corrected;
    test::answerKeepingSaveDialog([&](KeepingSaveDialog& dialog) {
        dialog.setDirectory(folder.path());
        dialog.setNameField(QStringLiteral("Song.mid"));
        dialog.accept();
        corrected = dialog.nameField();
        dialog.accept();
    });
    const auto chosen = dialogs.chooseExportFile(QStringLiteral("Blues"), QStringLiteral("txt"));
    EXPECT_EQ(corrected, QStringLiteral("Song.txt"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, folder.filePath(QStringLiteral("Song.txt")));
}

// The import command's panel offers chart texts and link pages; documents come in through the
// open command's panel, which offers nothing else.
TEST(QtBackingFileDialogsTest, TheImportAndOpenPanelsOfferTheirOwnFiles)
{
    using Files = BackingFileDialogs::Files;
    QtBackingFileDialogs dialogs(nullptr);
    for (const auto& [offered, filter] :
         {std::pair{Files::importable, QStringLiteral("(*.txt *.html *.htm)")},
          std::pair{Files::documents, QStringLiteral("(*.quorvalen)")}}) {
        QStringList filters;
        QTimer::singleShot(0, [&] {
            auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(panel, nullptr);
            filters = panel->nameFilters();
            panel->reject();
        });
        EXPECT_TRUE(dialogs.chooseImportFiles(offered).isEmpty());
        ASSERT_EQ(filters.size(), 1);
        EXPECT_TRUE(filters.front().endsWith(filter)) << filters.front().toStdString();
    }
}

// A long import shows its progress over the window once it lasts, counts the files read
// (a single file or pasted text has no count: the bar runs), and its Cancel stops it.
TEST(QtBackingFileDialogsTest, TheImportProgressShowsCountsAndCancels)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    QtBackingFileDialogs dialogs(&window);
    int cancelled = 0;
    dialogs.showImportProgress(3, [&cancelled] { ++cancelled; });
    QProgressDialog* progress = dialogs.importProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->labelText(), QStringLiteral("Importing songs…"));
    EXPECT_EQ(progress->maximum(), 3);
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->isVisible(); }, 60'000));
    EXPECT_EQ(progress->windowModality(), Qt::WindowModal);
    dialogs.setImportProgress(2);
    EXPECT_EQ(progress->value(), 2);

    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(progress->isVisible());

    dialogs.showImportProgress(1, {});
    EXPECT_EQ(dialogs.importProgress()->maximum(), 0) << "one file has no count to show";
    dialogs.setImportProgress(1);
    dialogs.hideImportProgress();
    EXPECT_EQ(dialogs.importProgress(), nullptr);
}

// An import that ends before its progress shows, and tells how it ended in an alert: while
// the alert waits (in its own event loop, where the progress has not gone yet), the progress
// never comes up over it, where it would block the alert's buttons.
TEST(QtBackingFileDialogsTest, AQuickImportsProgressNeverComesUpOverItsAlert)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    QtBackingFileDialogs dialogs(&window);
    bool shownOverTheAlert = true;
    QEventLoop application;
    QTimer::singleShot(0, &window, [&] {
        dialogs.showImportProgress(1, {});
        const QPointer<QProgressDialog> progress = dialogs.importProgress();
        dialogs.hideImportProgress();
        QEventLoop alert;
        // Well past the progress's delay: its timers, had they run, have fired by then.
        QTimer::singleShot(2000, &alert, [&] {
            shownOverTheAlert = progress && progress->isVisible();
            alert.quit();
        });
        alert.exec();
        application.quit();
    });
    application.exec();
    EXPECT_FALSE(shownOverTheAlert);
}

// The rename alert's field is named and shows its placeholder once emptied; what the user types
// comes back, a cancel gives nothing.
TEST(QtBackingFileDialogsTest, TheRenameFieldIsNamedAndGivesBackWhatIsTyped)
{
    QtBackingFileDialogs dialogs(nullptr);
    for (const bool confirm : {true, false}) {
        QString label, placeholder, confirmText;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            label = dialog->labelText();
            placeholder = dialog->findChild<QLineEdit*>()->placeholderText();
            confirmText = dialog->okButtonText();
            dialog->setTextValue(QStringLiteral("Night walk"));
            confirm ? dialog->accept() : dialog->reject();
        });
        const auto typed = dialogs.askTitle(QStringLiteral("Blues"));
        EXPECT_EQ(label, QStringLiteral("Title"));
        EXPECT_EQ(placeholder, QStringLiteral("Title"));
        EXPECT_EQ(confirmText, QStringLiteral("Rename"));
        EXPECT_EQ(typed, confirm ? std::optional(QStringLiteral("Night walk")) : std::nullopt);
    }
}

} // namespace
} // namespace qv
