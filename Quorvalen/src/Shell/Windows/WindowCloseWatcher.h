#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace qv {

// Runs an action when the watched window closes (a close request that the window
// accepted), before the window goes away. Moving the watcher to another window
// stops it from acting on the first one.
// [main thread]
class WindowCloseWatcher : public QObject {
    Q_OBJECT

public:
    WindowCloseWatcher(QWidget* window, std::function<void()> action, QObject* parent = nullptr);
    ~WindowCloseWatcher() override;

    // The latest action is the one that runs.
    void setAction(std::function<void()> action) { action_ = std::move(action); }
    void watch(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    std::function<void()> action_;
    bool closeRequested_ = false;
};

} // namespace qv
