#pragma once

#include "BackingLibrary/BackingFileDialogs.h"

#include <QPointer>
#include <QWidget>

namespace qv {

// The import and export questions as modal Qt dialogs over a window.
// [main thread]
class QtBackingFileDialogs : public BackingFileDialogs {
public:
    explicit QtBackingFileDialogs(QWidget* parent) : parent_(parent) {}

    void alert(const QString& message) override;
    Conflict askConflict(const QString& storedTitle) override;
    QStringList chooseImportFiles() override;
    std::optional<QString> chooseExportFile(const QString& suggestedName, const QString& extension) override;
    std::optional<QString> chooseExportFolder(int songCount) override;
    bool confirmDelete(const QStringList& titles) override;
    QString clipboardText() override;
    ImportChoice chooseImport(bool linkFirst) override;
    std::optional<QString> askTitle(const QString& title) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace qv
