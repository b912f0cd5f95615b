/*
 * Shows one warning box at a time through a guarded pointer, which turns null when the box is
 * deleted, so dismissing twice does no harm.
 */
#include "App/AudioSystemAlert.h"

#include "Shell/Localization/Localizer.h"

#include <QMessageBox>

namespace qv {

void AudioSystemAlert::show(QWidget* window)
{
    if (box_ == nullptr) {
        box_ = new QMessageBox(window);
        // Closing deletes the box, so a later report builds a new one.
        box_->setAttribute(Qt::WA_DeleteOnClose);
        box_->setIcon(QMessageBox::Warning);
        box_->setText(localized("audio.error.notAnswering"));
        box_->setInformativeText(localized("audio.error.notAnswering.detail"));
        box_->setStandardButtons(QMessageBox::Ok);
        box_->open();
    }
    box_->raise();
    box_->activateWindow();
}

void AudioSystemAlert::dismiss()
{
    if (box_ != nullptr)
        box_->close();
}

} // namespace qv
