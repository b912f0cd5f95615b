/*
 * Builds a warning box without a parent and opens it without blocking the caller.
 */
#include "Scores/ScoreTooLargeAlert.h"

#include "Shell/Localization/Localizer.h"

#include <QMessageBox>

namespace qv {

QMessageBox* ScoreTooLargeAlert::show()
{
    auto* box = new QMessageBox(QMessageBox::Warning, localized("scores.open.tooLarge.title"),
                                localized("scores.open.tooLarge"), QMessageBox::NoButton);
    // The box deletes itself on closing, so the returned pointer must not be used after that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("scoreTooLargeAlert"));
    box->addButton(localized("common.ok"), QMessageBox::RejectRole);
    box->open();
    return box;
}

} // namespace qv
