/*
 * Shows the quit question as a modal box and turns the clicked button into an answer, in the form
 * reply() expects of its presenter.
 */
#include "Shell/Guards/ScoreQuitGuard.h"

#include <QMessageBox>
#include <QPushButton>

namespace qv {

QuitAlertAnswer ScoreQuitGuard::presentMessageBox(const QuitAlert& alert)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    // The question names a score by its title as written, whatever it holds.
    box.setTextFormat(Qt::PlainText);
    box.setText(alert.message);
    box.setInformativeText(alert.informativeText);
    QPushButton* save = box.addButton(alert.saveButton, QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(alert.discardButton, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(alert.cancelButton, QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // With custom buttons the result of exec() is not a standard button code, so the clicked
    // pointer is compared.
    if (box.clickedButton() == save)
        return QuitAlertAnswer::save;
    if (box.clickedButton() == discard)
        return QuitAlertAnswer::discard;
    // Closing the box without a choice also keeps the application running.
    return QuitAlertAnswer::cancel;
}

} // namespace qv
