#include "ScoreExport/ExportFileNames.h"

#include "ScoreExport/ScoreExportFormat.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace qv::ExportFileNames {

namespace {

bool isKnownExtension(const QString& extension)
{
    static const QStringList others{QStringLiteral("xml"),  QStringLiteral("mxl"),  QStringLiteral("midi"),
                                    QStringLiteral("text"), QStringLiteral("json"), QStringLiteral("gp"),
                                    QStringLiteral("gpx"),  QStringLiteral("gp5"),  QStringLiteral("png")};
    for (const ScoreExportFormat format : allScoreExportFormats)
        if (extension.compare(fileExtension(format), Qt::CaseInsensitive) == 0)
            return true;
    return others.contains(extension, Qt::CaseInsensitive);
}

} // namespace

QString forTitle(const QString& title)
{
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\:*?\"<>|]"));
    const QString name = title.split(forbidden).join(QLatin1Char('-')).trimmed();
    return name.isEmpty() ? QStringLiteral("partition") : name;
}

QString keepingExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString base = name;
    if (dot > 0) {
        const QString current = name.mid(dot + 1);
        if (current == extension)
            return path;
        if (isKnownExtension(current))
            base = name.left(dot);
    }
    const QString folder = path.left(path.size() - name.size());
    return folder + base + QLatin1Char('.') + extension;
}

} // namespace qv::ExportFileNames
