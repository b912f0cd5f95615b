#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace qv {

// An editor's handle on its own window: the question asked before the window
// closes, and a way to close it afterwards without asking again.
// [main thread]
class WindowCloseController : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    QWidget* window() const { return window_; }
    // Answers whether the window may close now; true until the editor sets it.
    std::function<bool()> shouldClose = [] { return true; };

    // Closes the guarded window without asking shouldClose.
    void closeWindow();
    bool isClosingWithoutAsking() const { return closingWithoutAsking_; }

private:
    friend class WindowCloseGuard;
    QPointer<QWidget> window_;
    bool closingWithoutAsking_ = false;
};

// Lets a window's content veto a close request. Installed on the window, it asks
// the controller first; when the controller agrees (or is gone) the close goes on
// to the window itself, which may still refuse. Removing the guard restores the
// window's own behaviour.
// [main thread]
class WindowCloseGuard : public QObject {
    Q_OBJECT

public:
    WindowCloseGuard(QWidget* window, WindowCloseController* controller);
    ~WindowCloseGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPointer<WindowCloseController> controller_;
};

} // namespace qv
