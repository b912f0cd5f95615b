/*
 * Declares the dialogs' class, which holds nothing but guarded pointers to the window it asks over
 * and to the current progress window.
 */
#pragma once

#include "BackingLibrary/BackingFileDialogs.h"

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

namespace qv {

// The import and export questions as modal Qt dialogs over a window.
// [main thread]
class QtBackingFileDialogs : public BackingFileDialogs {
public:
    explicit QtBackingFileDialogs(QWidget* parent) : parent_(parent) {}
    // The progress window belongs to the parent widget, not to this object, and would otherwise
    // stay up after it.
    ~QtBackingFileDialogs() override { hideImportProgress(); }
    // A copy would share the progress window, and the first of the two destroyed would take it
    // down for both.
    QtBackingFileDialogs(const QtBackingFileDialogs&) = delete;
    QtBackingFileDialogs& operator=(const QtBackingFileDialogs&) = delete;

    void alert(const QString& message) override;
    Conflict askConflict(const QString& storedTitle) override;
    QStringList chooseImportFiles(Files offered) override;
    std::optional<QString> chooseExportFile(const QString& suggestedName, const QString& extension) override;
    std::optional<QString> chooseExportFolder(int songCount) override;
    bool confirmDelete(const QStringList& titles) override;
    QString clipboardText() override;
    ImportChoice chooseImport(bool linkFirst) override;
    std::optional<QString> askTitle(const QString& title) override;
    void showImportProgress(int total, std::function<void()> cancel) override;
    void setImportProgress(int done) override;
    void hideImportProgress() override;

    // The progress window of an import under way, none otherwise.
    QProgressDialog* importProgress() const { return progress_; }

private:
    // Turns null when the window is destroyed; later dialogs then open without a parent.
    QPointer<QWidget> parent_;
    // The parent may delete this window first, in which case the pointer reads null instead of
    // dangling.
    QPointer<QProgressDialog> progress_;
};

} // namespace qv
