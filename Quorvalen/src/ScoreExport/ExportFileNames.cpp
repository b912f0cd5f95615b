/*
 * Turns a score's title into a file name and leaves the extension rule to ExtensionKeeper.
 */
#include "ScoreExport/ExportFileNames.h"

#include "Shell/Windows/ExtensionKeeper.h"

#include <QRegularExpression>

namespace qv::ExportFileNames {

QString forTitle(const QString& title)
{
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\:*?\"<>|]"));
    // Each forbidden character leaves its own dash: "A/B: C" becomes "A-B- C", and "/" alone
    // becomes "-".
    const QString name = title.split(forbidden).join(QLatin1Char('-')).trimmed();
    return name.isEmpty() ? QStringLiteral("partition") : name;
}

QString keepingExtension(const QString& path, const QString& extension)
{
    return ExtensionKeeper::keepingExtension(path, extension);
}

} // namespace qv::ExportFileNames
