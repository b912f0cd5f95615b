#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace qv {

// Fits a window's frame, title bar and borders included, into an area of the
// screen, centres it there, or keeps it inside it; in every mode a window larger than the
// area shrinks to it, below its minimum size when it must. The window system reports a
// window's frame only some time after the window is shown, so the fit is made at
// once with the margins known then, and
// made again whenever the window's margins change during the next few seconds.
// The fit ends itself; a window closed meanwhile ends it too.
// [main thread]
class WindowFrameFit : public QObject {
    Q_OBJECT

public:
    static constexpr int watchMilliseconds = 3000;

    static void fit(QWidget& window, const QRect& area);
    // Keeps the window's size where it fits and puts the middle of its frame on the middle
    // of `area`.
    static void centre(QWidget& window, const QRect& area);
    // Leaves a window that lies inside `area` alone; one that does not is made no larger
    // than the area and moved just enough to lie inside it.
    static void keepInside(QWidget& window, const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { fill, centre, inside };

    WindowFrameFit(QWidget& window, const QRect& area, Mode mode);
    static void start(QWidget& window, const QRect& area, Mode mode);
    void apply();
    void applyInside();

    QPointer<QWidget> window_;
    QRect area_;
    Mode mode_;
    QMargins applied_;
};

} // namespace qv
