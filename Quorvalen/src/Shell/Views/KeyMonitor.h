#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace qv {

// Gives a view a single-key shortcut that works wherever the focus is inside its
// window, without a menu item: a press of `key` with neither Ctrl, Alt nor Meta
// (Shift is ignored unless `refused` names it) is swallowed, and the action runs on the first press (not on
// key repeats), unless the event is for another window, a dialog covers the
// window or a text field has the focus, in which case the key passes.
// Active while the view is shown.
// [main thread]
class KeyMonitor : public QObject {
    Q_OBJECT

public:
    // Tab's key code also stands for Shift-Tab (Backtab).
    KeyMonitor(QWidget* view, int key, std::function<void()> action,
               Qt::KeyboardModifiers refused = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    ~KeyMonitor() override;

    bool isInstalled() const { return installed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void install();
    void remove();
    bool handles(QObject* receiver, const QKeyEvent& event) const;

    QPointer<QWidget> view_;
    int key_;
    Qt::KeyboardModifiers refused_;
    std::function<void()> action_;
    bool installed_ = false;
};

} // namespace qv
