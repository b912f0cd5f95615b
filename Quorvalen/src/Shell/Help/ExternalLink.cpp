#include "Shell/Help/ExternalLink.h"

#include "Shell/Localization/Localizer.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QUrlQuery>

namespace qv::ExternalLink {

namespace {

// What Qt's own launcher looks for, in its order: the desktop's opener, the browser the
// user named, then a few browsers by name. When it finds none it says so on the terminal
// only, where the user never looks; the alert tells them instead.
bool desktopHasLauncher()
{
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return true;
    for (const char* variable : {"DEFAULT_BROWSER", "BROWSER"}) {
        const QString named = qEnvironmentVariable(variable);
        if (!named.isEmpty() && !QStandardPaths::findExecutable(named).isEmpty())
            return true;
    }
    for (const char* browser : {"google-chrome", "firefox", "mozilla", "opera"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(browser)).isEmpty())
            return true;
    return false;
}

} // namespace

bool openWithDesktop(const QUrl& url)
{
    return desktopHasLauncher() && QDesktopServices::openUrl(url);
}

QUrl handedOver(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return url;
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(url.path(QUrl::FullyEncoded), QUrl::StrictMode);
    // The fields' encoded texts are kept as they are, so that an "&" or "=" written in a
    // subject stays part of it.
    QStringList kept;
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    for (const char* field : {"subject", "body"}) {
        const QString name = QString::fromLatin1(field);
        for (const auto& [key, value] : query.queryItems(QUrl::FullyEncoded)) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                kept << name + QLatin1Char('=') + value;
                break;
            }
        }
    }
    if (!kept.isEmpty())
        mail.setQuery(kept.join(QLatin1Char('&')), QUrl::StrictMode);
    return mail;
}

QMessageBox* open(const QUrl& link, QWidget* parent, const Opener& opener)
{
    const QUrl url = handedOver(link);
    if (opener(url))
        return nullptr;
    const QString address = url.toString();
    auto* box = new QMessageBox(QMessageBox::Information, localized("help.link.failed.title"),
                                localized("help.link.failed.title"), QMessageBox::Close, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(localizedFormat("help.link.failed.detail", {address.toStdString()}));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QAbstractButton* copy = box->addButton(localized("help.link.failed.copy"), QMessageBox::ActionRole);
    QObject::connect(copy, &QAbstractButton::clicked, box,
                     [address] { QGuiApplication::clipboard()->setText(address); });
    box->open();
    return box;
}

} // namespace qv::ExternalLink
