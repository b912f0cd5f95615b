/*
 * Puts a blocking question with two buttons and reports whether the discarding one was clicked.
 */
#include "BackingLibrary/DiscardQuestion.h"

#include "Shell/Localization/Localizer.h"

#include <QMessageBox>
#include <QPushButton>

namespace qv {

bool confirmDiscard(QWidget* parent, const QString& question, const QString& detail,
                    const QString& discardLabel)
{
    QMessageBox box(QMessageBox::Question, question, question, QMessageBox::NoButton, parent);
    box.setInformativeText(detail);
    QPushButton* discard = box.addButton(discardLabel, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(localized("common.cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    // Escape and closing the window count as Cancel, so only a click on the discard button itself
    // gives true.
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == discard;
}

} // namespace qv
