#include "Shell/Help/ExternalLink.h"

#include "Shell/Localization/Localizer.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace qv::ExternalLink {

bool openWithDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QMessageBox* open(const QUrl& url, QWidget* parent, const Opener& opener)
{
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
