#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qv {

class DefaultsStore;

// Remembers a window's frame in the defaults store under "Quorvalen.window." +
// key and puts it back when a window of that kind opens again (see
// placeRestoredFrame for the cascade and the screen fit). The frame is written
// at every move and resize, except while the window is maximised or full screen.
// [main thread]
class WindowFrameMemory : public QObject {
    Q_OBJECT

public:
    WindowFrameMemory(QWidget* window, const QString& key, DefaultsStore& defaults);
    // A frame kept under a key of its own (a tool panel's autosave name), used as given.
    struct FullKey {
        QString key;
    };
    WindowFrameMemory(QWidget* window, FullKey key, DefaultsStore& defaults);
    ~WindowFrameMemory() override;

    QWidget* window() const { return window_; }

    // Restores the stored frame now (also done at creation and once more on the
    // next turn of the event loop, after the window system placed the window).
    void restore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    QPointer<QWidget> window_;
    QString defaultsKey_;
    DefaultsStore& defaults_;
    bool restoring_ = false;
};

} // namespace qv
