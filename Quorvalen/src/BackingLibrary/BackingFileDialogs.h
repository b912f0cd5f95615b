#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv {

// The questions and messages of the song import and export, so that the flows can run
// without windows in tests.
// [main thread]
class BackingFileDialogs {
public:
    enum class Conflict { keepBoth, replace, cancel };
    enum class ImportChoice { file, link, cancel };
    // What an open panel offers: text charts, pages and documents to import, or the app's
    // documents alone (the Open command).
    enum class Files { importable, documents };

    virtual ~BackingFileDialogs() = default;
    // One modal alert titled with the library's name.
    virtual void alert(const QString& message) = 0;
    virtual Conflict askConflict(const QString& storedTitle) = 0;
    // The files chosen of those offered; empty when cancelled.
    virtual QStringList chooseImportFiles(Files offered) = 0;
    // Where one song goes; none when cancelled.
    virtual std::optional<QString> chooseExportFile(const QString& suggestedName,
                                                    const QString& extension) = 0;
    // The folder several songs go to; none when cancelled.
    virtual std::optional<QString> chooseExportFolder(int songCount) = 0;
    // Whether the chosen songs really go; their titles are listed.
    virtual bool confirmDelete(const QStringList& titles) = 0;
    // The plain text on the clipboard, else its URLs.
    virtual QString clipboardText() = 0;
    // Files or a pasted link; the link is offered first when the clipboard holds one.
    virtual ImportChoice chooseImport(bool linkFirst) = 0;
    // A new title for a song, starting from its present one; none when cancelled.
    virtual std::optional<QString> askTitle(const QString& title) = 0;
    // An import of `total` files or texts under way, shown once it lasts; `cancel` when the
    // user stops it. Then how many are read, and the end of it.
    virtual void showImportProgress(int total, std::function<void()> cancel) = 0;
    virtual void setImportProgress(int done) = 0;
    virtual void hideImportProgress() = 0;
};

} // namespace qv
