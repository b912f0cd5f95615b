#pragma once

#include <QObject>

class QMessageBox;

namespace qv {

// The app's alerts made wide enough for their titles: a window manager cuts a caption wider
// than its window ("Aucun navigate…a pu être ouvert"), so every alert shown from now on is at
// least as wide as its title with the frame's buttons beside it, within two thirds of the
// screen. [main thread]
class AlertTitleFit : public QObject {
    Q_OBJECT

public:
    explicit AlertTitleFit(QObject* parent);

    // The width an alert's content needs for its title to show whole.
    static int widthFor(const QMessageBox& alert);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qv
