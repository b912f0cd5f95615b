#include "Shell/Localization/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qv {

std::unique_ptr<QTranslator> loadQtTranslations(const std::string& languageCode, const QString& folder)
{
    if (languageCode == "en")
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    // "pt-BR" is "pt_BR" to Qt; the file of the bare language serves a region without one.
    const QLocale language(QString::fromStdString(languageCode).replace(QLatin1Char('-'), QLatin1Char('_')));
    if (!translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return nullptr;
    return translator;
}

void installQtTranslations(const std::string& languageCode)
{
    const QString name = QStringLiteral("qv-qt-translations");
    QCoreApplication* application = QCoreApplication::instance();
    if (application->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr)
        return;
    std::unique_ptr<QTranslator> translator =
        loadQtTranslations(languageCode, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!translator || !QCoreApplication::installTranslator(translator.get()))
        return;
    translator->setObjectName(name);
    translator.release()->setParent(application);
}

} // namespace qv
