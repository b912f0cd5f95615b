#include "App/InstanceGuardAlert.h"

#include "Shell/Localization/Localizer.h"

#include <QMessageBox>

namespace qv::InstanceGuardAlert {

QString detail(Reason reason, const QString& path)
{
    return localizedFormat(reason == Reason::folderNotPrivate ? "app.instance.unsafe.folder"
                                                              : "app.instance.unsafe.socket",
                           {path.toStdString()});
}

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
