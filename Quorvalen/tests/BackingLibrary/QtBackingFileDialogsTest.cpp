#include "BackingLibrary/QtBackingFileDialogs.h"
#include "Shell/Windows/ExtensionKeeper.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The song export's save dialog keeps the name on the chosen format's extension, as every
// export dialog of the application does.
TEST(QtBackingFileDialogsTest, TheExportDialogKeepsTheFormatsExtension)
{
    QTemporaryDir folder;
    QtBackingFileDialogs dialogs(nullptr);
    QString corrected;
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<KeepingSaveDialog*>(shown);
        if (dialog == nullptr) {
            ADD_FAILURE() << "not the keeping save dialog";
            if (shown != nullptr)
                shown->close();
            return;
        }
        dialog->setDirectory(folder.path());
        dialog->setNameField(QStringLiteral("Song.mid"));
        dialog->accept();
        corrected = dialog->nameField();
        dialog->accept();
    });
    const auto chosen = dialogs.chooseExportFile(QStringLiteral("Blues"), QStringLiteral("txt"));
    EXPECT_EQ(corrected, QStringLiteral("Song.txt"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, folder.filePath(QStringLiteral("Song.txt")));
}

} // namespace
} // namespace qv
