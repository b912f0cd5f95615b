#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace qv {

// Fits a window's frame, title bar and borders included, into an area of the
// screen. The window system reports a window's frame only some time after the
// window is shown, so the fit is made at once with the margins known then, and
// made again whenever the window's margins change during the next few seconds.
// The fit ends itself; a window closed meanwhile ends it too.
// [main thread]
class WindowFrameFit : public QObject {
    Q_OBJECT

public:
    static constexpr int watchMilliseconds = 3000;

    static void fit(QWidget& window, const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowFrameFit(QWidget& window, const QRect& area);
    void apply();

    QPointer<QWidget> window_;
    QRect area_;
    QMargins applied_;
};

} // namespace qv
