/*
 * Reads the version and build texts from the Qt application object, with fixed texts as fallback.
 */
#include "Shell/Views/AppVersion.h"

#include <QCoreApplication>
#include <QVariant>

namespace qv {

QString appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("0.0") : version;
}

QString appBuild()
{
    const QVariant build = QCoreApplication::instance() != nullptr
                               ? QCoreApplication::instance()->property("qvBuild")
                               : QVariant();
    // Only a non-empty string counts: a build number stored as an integer also gives "1".
    return build.typeId() == QMetaType::QString && !build.toString().isEmpty() ? build.toString()
                                                                               : QStringLiteral("1");
}

} // namespace qv
