/*
 * Checks that a narrow file dialog grows on showing until its detail columns fit both their
 * headers and the view.
 */
#include "Shell/Windows/FileDialogFit.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FileDialogFitTest, AFileDialogShownAnywhereHoldsEveryColumnAtLeastAsWideAsItsHeader)
{
    QObject owner;
    new FileDialogFit(&owner);
    QFileDialog dialog(nullptr, QStringLiteral("Import"));
    // Only Qt's own dialog has the tree view looked up below; a native one would not expose it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(420, 320);
    dialog.show();
    QApplication::processEvents();
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QHeaderView* header = list->header();
    ASSERT_GE(header->count(), 4);
    int widest = 0;
    for (int section = 0; section < header->count(); ++section) {
        EXPECT_GE(header->sectionSize(section), header->sectionSizeHint(section)) << section;
        widest += header->sectionSize(section);
    }
    // The sum of the sections is compared with the viewport, so fitting means no sideways
    // scrolling.
    EXPECT_LE(widest, list->viewport()->width()) << "every column shows whole";
    EXPECT_GT(dialog.width(), 420);
}

} // namespace
} // namespace qv
