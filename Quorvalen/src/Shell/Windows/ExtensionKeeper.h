#pragma once

#include <QFileDialog>
#include <QString>

#include <optional>

namespace qv {

// Keeps a save dialog's file name on the extension of what is exported: a typed
// extension that belongs to another known kind of file is replaced, any other dot stays
// part of the name. [main thread]
namespace ExtensionKeeper {

// One of the export and media extensions every keeper knows, or an extension the
// system's type database declares for some kind of data.
bool isKnownFileExtension(const QString& extension);
// The typed name with its extension replaced by `extension`; none when the name has no
// extension, already ends in `extension` (any letter case) or ends in an unknown one.
std::optional<QString> correctedFileName(const QString& name, const QString& extension);
// A chosen path ending in `extension`: a known other extension is replaced and a name
// without one gets it.
QString keepingExtension(const QString& path, const QString& extension);

} // namespace ExtensionKeeper

// The application's own (not the system's) save dialog with a keeper: choosing a file in
// the list corrects the name field at once and again on the next event loop turn, and
// confirming a name the keeper corrects puts the corrected name in the field and keeps
// the dialog open, so the user confirms the name that will be written. [main thread]
class KeepingSaveDialog : public QFileDialog {
    Q_OBJECT

public:
    KeepingSaveDialog(QWidget* parent, const QString& caption, QString extension);

    QString nameField() const;
    void setNameField(const QString& name);
    // Corrects the name field; true when it changed.
    bool correctNameField();

public slots:
    void accept() override;

private:
    QString extension_;
};

} // namespace qv
