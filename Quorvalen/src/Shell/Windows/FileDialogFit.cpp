#include "Shell/Windows/FileDialogFit.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace qv {

namespace {

constexpr const char* fitted = "qvFollowsItsFiles";

} // namespace

FileDialogFit::FileDialogFit(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

void FileDialogFit::fit(QFileDialog& dialog)
{
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr)
        return;
    QHeaderView* header = list->header();
    int widest = 0;
    for (int section = 0; section < header->count(); ++section) {
        int wanted = std::max(header->sectionSize(section), header->sectionSizeHint(section));
        // The size, type and date of the files listed show whole too; names may be long and
        // keep the width they have.
        if (section > 0)
            wanted =
                std::max(wanted, static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(section));
        header->resizeSection(section, wanted);
        widest += wanted;
    }
    const int missing = widest + list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth()
                        - list->viewport()->width();
    const QScreen* screen = dialog.screen();
    const int room = screen != nullptr ? screen->availableGeometry().width() : dialog.width() + missing;
    if (missing > 0)
        dialog.resize(std::min(dialog.width() + missing, room), dialog.height());
}

bool FileDialogFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto* dialog = qobject_cast<QFileDialog*>(watched);
    if (dialog == nullptr)
        return false;
    fit(*dialog);
    // The files of a folder come in after the dialog shows, read on the model's own thread.
    if (auto* files = dialog->findChild<QFileSystemModel*>();
        files != nullptr && !dialog->property(fitted).toBool()) {
        dialog->setProperty(fitted, true);
        connect(files, &QFileSystemModel::directoryLoaded, dialog, [dialog] { fit(*dialog); });
    }
    return false;
}

} // namespace qv
