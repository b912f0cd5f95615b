#pragma once

#include <QObject>

namespace qv {

// The app's modal windows (alerts, sheets, dialogs) as the windows kept above the others
// need to know them: whether one shows now, and word as soon as one opens or closes, before
// the window system maps it, so that a window kept above can step down and the question
// opens above it, whether or not it takes the keyboard. [main thread]
class ModalWindows : public QObject {
    Q_OBJECT

public:
    static ModalWindows& shared();

    // Whether a modal window of the app shows now.
    static bool anyShown();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ModalWindows();
};

} // namespace qv
