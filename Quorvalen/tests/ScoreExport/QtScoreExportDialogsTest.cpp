#include "../Shell/Windows/KeepingSaveDialogAnswer.h"

#include "ScoreExport/QtScoreExportDialogs.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The save dialog's "files of type" list names every format's files, also those the
// system's type database does not know.
TEST(QtScoreExportDialogsTest, TheSaveDialogListsTheFormatsFiles)
{
    QtScoreExportDialogs dialogs(nullptr);
    for (const ScoreExportFormat format : allScoreExportFormats) {
        SCOPED_TRACE(std::string(rawValue(format)));
        QStringList listed;
        test::answerKeepingSaveDialog([&](KeepingSaveDialog& dialog) {
            if (const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                for (int i = 0; i < types->count(); ++i)
                    listed << types->itemText(i);
            }
            dialog.reject();
        });
        EXPECT_FALSE(dialogs.chooseSavePath(QStringLiteral("Groove"), format));
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(listed.front(),
                  QStringLiteral("%1 (*.%2)").arg(displayName(format), fileExtension(format)));
    }
}

} // namespace
} // namespace qv
