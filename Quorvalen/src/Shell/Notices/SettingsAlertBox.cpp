#include "Shell/Notices/SettingsFileNotice.h"

#include "Shell/Localization/Localizer.h"

#include <QMessageBox>
#include <QPushButton>

namespace qv {

void SettingsFileNotice::presentMessageBox(QWidget* window, const SettingsAlert& alert)
{
    auto* box = new QMessageBox(window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(localized("Quorvalen"));
    box->setText(alert.message);
    box->setInformativeText(alert.informativeText);
    box->setDefaultButton(box->addButton(localized("settings.alert.ok"), QMessageBox::AcceptRole));
    // A sheet over the window when there is one; the application never waits on it.
    if (window != nullptr)
        box->open();
    else
        box->show();
}

} // namespace qv
