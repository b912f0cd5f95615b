#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace qv {

// Fits a window's frame, title bar and borders included, into an area of the
// screen, or centres it there. The window system reports a window's frame only some time after the
// window is shown, so the fit is made at once with the margins known then, and
// made again whenever the window's margins change during the next few seconds.
// The fit ends itself; a window closed meanwhile ends it too.
// [main thread]
class WindowFrameFit : public QObject {
    Q_OBJECT

public:
    static constexpr int watchMilliseconds = 3000;

    static void fit(QWidget& window, const QRect& area);
    // Keeps the window's size and puts the middle of its frame on the middle of `area`.
    static void centre(QWidget& window, const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowFrameFit(QWidget& window, const QRect& area, bool centred);
    static void start(QWidget& window, const QRect& area, bool centred);
    void apply();

    QPointer<QWidget> window_;
    QRect area_;
    bool centred_;
    QMargins applied_;
};

} // namespace qv
