#include "App/Notices/SettingsFileNotice.h"

#include "Shell/Localization/Localizer.h"

#include <QMessageBox>
#include <QPushButton>

namespace qv {

namespace {

constexpr int minimumTextWidth = 380;

} // namespace

void SettingsFileNotice::presentMessageBox(QWidget* window, const SettingsAlert& alert)
{
    auto* box = new QMessageBox(window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(localized("Quorvalen"));
    box->setText(alert.message);
    box->setInformativeText(alert.informativeText);
    // Paths are long: a wider box keeps them from breaking into a narrow column.
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label, QLabel#qt_msgbox_informativelabel"
                                      " { min-width: %1px; }")
                           .arg(minimumTextWidth));
    box->setDefaultButton(box->addButton(localized("settings.alert.ok"), QMessageBox::AcceptRole));
    // A sheet over the window when there is one; the application never waits on it.
    if (window != nullptr)
        box->open();
    else
        box->show();
}

} // namespace qv
