#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

namespace qv {

// Tells the user that the audio system stopped answering, without blocking anything:
// the rest of the app stays usable while the alert shows. One alert at a time; a later
// report while it shows only brings it forward; once the sound runs again the alert has
// nothing left to say and closes. [main thread]
class AudioSystemAlert : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Shows the alert over `window` (none: on its own).
    void show(QWidget* window);
    // Closes the alert if it shows.
    void dismiss();
    QMessageBox* box() const { return box_; }

private:
    QPointer<QMessageBox> box_;
};

} // namespace qv
