/*
 * Listens for the library's load result and turns the first failure into one non-blocking warning
 * box, put off until the splash is destroyed if one is up.
 */
#include "App/SampleLoadAlert.h"

#include "App/MainWindow/MainWindow.h"
#include "App/Splash/SplashView.h"
#include "Audio/BassSampleLibrary.h"
#include "Shell/Localization/Localizer.h"

#include <QMessageBox>

namespace qv {

SampleLoadAlert::SampleLoadAlert(BassSampleLibrary& library, std::function<QWidget*()> window,
                                 QObject* parent)
    : QObject(parent), library_(library), window_(std::move(window))
{
    connect(&library_, &BassSampleLibrary::loadedChanged, this, &SampleLoadAlert::libraryFinished);
}

void SampleLoadAlert::libraryFinished(bool loaded)
{
    // A successful load leaves told_ unset, so a later failure is still reported.
    if (loaded || told_)
        return;
    // Set before the wait for the splash, so a second failure meanwhile does not queue a second
    // box.
    told_ = true;
    auto* main = qobject_cast<MainWindow*>(window_());
    if (main != nullptr && main->splash() != nullptr)
        connect(main->splash(), &QObject::destroyed, this, &SampleLoadAlert::present);
    else
        present();
}

void SampleLoadAlert::present()
{
    // Asked for again, since the window may have changed during the wait.
    QWidget* window = window_();
    box_ = new QMessageBox(window);
    // The box deletes itself on closing, and the QPointer box_ then reads null.
    box_->setAttribute(Qt::WA_DeleteOnClose);
    box_->setIcon(QMessageBox::Warning);
    box_->setText(localized("samples.loadFailed.title"));
    box_->setInformativeText(
        localizedFormat("samples.loadFailed.message",
                        {std::int64_t{library_.loadedNoteCount()}, std::int64_t{BassSampleLibrary::noteCount},
                         std::int64_t{library_.loadedDemoCount()}, library_.folder().string()}));
    box_->setStandardButtons(QMessageBox::Ok);
    if (window != nullptr)
        box_->setWindowModality(Qt::WindowModal);
    box_->open();
}

} // namespace qv
