/*
 * Turns a refused socket folder into a reason, the reason into a localized explanation with the
 * path filled in, and that into a warning box.
 */
#include "App/InstanceGuardAlert.h"

#include "Shell/Localization/Localizer.h"

#include <QMessageBox>

namespace qv::InstanceGuardAlert {

Reason reasonFor(PrivateFolder::Refusal refusal)
{
    // A missing folder and something else standing in its place share one reason. The socket
    // reason never comes from here, since it does not concern the folder; a caller passes it
    // directly.
    switch (refusal) {
    case PrivateFolder::Refusal::othersOwnIt:
        return Reason::folderOfAnotherUser;
    case PrivateFolder::Refusal::openToOthers:
        return Reason::folderOpenToOthers;
    case PrivateFolder::Refusal::missing:
    case PrivateFolder::Refusal::notAFolder:
        break;
    }
    return Reason::folderUnusable;
}

QString detail(Reason reason, const QString& path, const Localizer& localizer)
{
    // Only the user's own folder is theirs to remove; whatever the cause, the app runs on
    // without handing files over, and the user is told so.
    const char* key = "app.instance.unsafe.socket";
    // The key already names the socket text, so that case only breaks out.
    switch (reason) {
    case Reason::folderOfAnotherUser:
        key = "app.instance.unsafe.othersFolder";
        break;
    case Reason::folderOpenToOthers:
        key = "app.instance.unsafe.openFolder";
        break;
    case Reason::folderUnusable:
        key = "app.instance.unsafe.noFolder";
        break;
    case Reason::socketOfAnotherUser:
        break;
    }
    return QString::fromStdString(formatLocalized(localizer.text(key), {path.toStdString()}));
}

// Uses the shared localizer through the default argument of detail(). The box has no parent, so
// the caller owns it.
QMessageBox* make(Reason reason, const QString& path)
{
    auto* box = new QMessageBox(QMessageBox::Warning, localized("app.instance.unsafe.title"), QString(),
                                QMessageBox::Ok);
    box->setText(localized("app.instance.unsafe.title"));
    box->setInformativeText(detail(reason, path));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

} // namespace qv::InstanceGuardAlert
