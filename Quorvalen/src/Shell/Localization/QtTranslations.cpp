#include "Shell/Localization/QtTranslations.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/MissingQtTexts.h"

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

namespace {

void install(std::unique_ptr<QTranslator> translator, const QString& name)
{
    if (!translator || !QCoreApplication::installTranslator(translator.get()))
        return;
    translator->setObjectName(name);
    translator.release()->setParent(QCoreApplication::instance());
}

} // namespace

void installQtTranslations(const Localizer& localizer)
{
    if (localizer.languageCode() == "en"
        || QCoreApplication::instance()->findChild<MissingQtTexts*>(QString(), Qt::FindDirectChildrenOnly)
               != nullptr)
        return;
    install(loadQtTranslations(localizer.languageCode(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
            QStringLiteral("qv-qt-translations"));
    // Installed last, so asked first; it answers only what Qt's files lack.
    install(std::make_unique<MissingQtTexts>(localizer), QStringLiteral("qv-missing-qt-texts"));
}

} // namespace qv
