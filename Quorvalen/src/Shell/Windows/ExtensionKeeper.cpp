/*
 * Decides whether the text after a name's last dot is a file extension, and swaps or appends the
 * wanted one accordingly. `correctedFileName()` holds the rule; `keepingExtension()` applies it to
 * a finished path, while the dialog applies it to its name field on each selection and again on
 * confirming.
 */
#include "Shell/Windows/ExtensionKeeper.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPointer>
#include <QTimer>

#include <array>

namespace qv {

namespace {

bool isListedExtension(const QString& lowered)
{
    static constexpr std::array<const char*, 21> listed{
        "musicxml", "mxl", "xml", "mid", "midi", "txt", "pdf", "aiff", "aif", "wav", "m4a",
        "flac",     "caf", "mp3", "gp",  "gp3",  "gp4", "gp5", "gpx",  "rtf", "csv"};
    for (const char* known : listed)
        if (lowered == QLatin1String(known))
            return true;
    return false;
}

// The text after the name's last dot; a leading dot alone (".hidden") is no extension.
QString pathExtension(const QString& name)
{
    // Must be above 0: -1 means no dot and 0 a leading one. "Take 2.5" gives "5", which later
    // counts as part of the name because no type declares it.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1) : QString();
}

} // namespace

bool ExtensionKeeper::isKnownFileExtension(const QString& extension)
{
    // The list is lower case, so the extension is lowered before the exact comparison.
    if (isListedExtension(extension.toLower()))
        return true;
    if (extension.isEmpty())
        return false;
    // Declared by a type as one of its suffixes, not only matched by a pattern: the shared
    // database also matches "*.[1-9]", which would take the "5" of "Take 2.5" for a kind of file.
    static const QMimeDatabase database;
    // The database matches whole file names, so the extension is tried on a made-up one.
    for (const QMimeType& type : database.mimeTypesForFileName(QStringLiteral("name.") + extension))
        for (const QString& suffix : type.suffixes())
            if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

std::optional<QString> ExtensionKeeper::correctedFileName(const QString& name, const QString& extension)
{
    const QString current = pathExtension(name);
    if (current.isEmpty() || current.compare(extension, Qt::CaseInsensitive) == 0
        || !isKnownFileExtension(current))
        return std::nullopt;
    // Cuts only the extension and keeps the dot: "Song.mid" for "pdf" keeps "Song." and becomes
    // "Song.pdf".
    return name.left(name.size() - current.size()) + extension;
}

QString ExtensionKeeper::keepingExtension(const QString& path, const QString& extension)
{
    const QString name = QFileInfo(path).fileName();
    const QString folder = path.left(path.size() - name.size());
    if (const auto corrected = correctedFileName(name, extension))
        return folder + *corrected;
    if (pathExtension(name).compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    // Reached without an extension or with an unknown one: "Take 2.5" for "pdf" becomes "Take
    // 2.5.pdf".
    return path + QLatin1Char('.') + extension;
}

KeepingSaveDialog::KeepingSaveDialog(QWidget* parent, const QString& caption, QString extension)
    : QFileDialog(parent, caption), extension_(std::move(extension))
{
    // The name field is found as a child widget, which only Qt's own dialog has.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setDefaultSuffix(extension_);
    connect(this, &QFileDialog::currentChanged, this, [this] {
        correctNameField();
        // The dialog may write its field again after telling of the new choice.
        QTimer::singleShot(0, this, [dialog = QPointer<KeepingSaveDialog>(this)] {
            // The dialog may be gone by the time the delayed call runs.
            if (dialog)
                dialog->correctNameField();
        });
    });
}

QString KeepingSaveDialog::nameField() const
{
    const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return field != nullptr ? field->text() : QString();
}

void KeepingSaveDialog::setNameField(const QString& name)
{
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        field->setText(name);
}

bool KeepingSaveDialog::correctNameField()
{
    const auto corrected = ExtensionKeeper::correctedFileName(nameField(), extension_);
    if (!corrected)
        return false;
    setNameField(*corrected);
    return true;
}

void KeepingSaveDialog::accept()
{
    // The corrected name ends in `extension_`, so the next confirmation finds nothing to correct
    // and goes through to the base class, with its own checks on the name the user now sees.
    if (correctNameField())
        return;
    QFileDialog::accept();
}

} // namespace qv
