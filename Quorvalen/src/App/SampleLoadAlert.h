#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace qv {

class BassSampleLibrary;

// Tells the user, once, when the bass recordings did not all load: how many notes and
// demos were found and where, and what plays instead. The alert waits for the splash
// screen to go, then opens as a sheet on the window `window` gives (or on its own).
// [main thread]
class SampleLoadAlert : public QObject {
    Q_OBJECT

public:
    SampleLoadAlert(BassSampleLibrary& library, std::function<QWidget*()> window, QObject* parent = nullptr);

    // The open alert, if any.
    QMessageBox* box() const { return box_; }

private:
    void libraryFinished(bool loaded);
    void present();

    BassSampleLibrary& library_;
    std::function<QWidget*()> window_;
    QPointer<QMessageBox> box_;
    bool told_ = false;
};

} // namespace qv
