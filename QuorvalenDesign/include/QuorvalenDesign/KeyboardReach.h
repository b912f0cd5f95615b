#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace qv {

class FocusRing;

// Lets a user without a mouse reach and press every control:
// - the design's pressable and adjustable controls join the Tab focus chain, as
//   Qt's buttons already do (a widget that refuses focus on purpose keeps out);
// - Space and Return press the focused control; Up and Down (or Right and Left)
//   adjust a knob;
// - Ctrl+W closes a secondary window, Escape closes one that asks for it
//   (closesOnEscape);
// - a ring in the accent colour shows which control the keyboard reached.
// One instance for the application, installed at start-up.
//
// [main thread]
class KeyboardReach : public QObject {
    Q_OBJECT

public:
    // The property that marks a window as closed by Escape.
    static constexpr const char* closesOnEscape = "qvClosesOnEscape";
    // The property that marks the application's main window, which Ctrl+W leaves open.
    static constexpr const char* mainWindow = "qvMainWindow";

    static KeyboardReach& install();
    ~KeyboardReach() override;
    // Whether the keyboard brought the focus to the focus widget of `window`
    // (its ring is shown): a key that presses controls goes to it then.
    static bool hasKeyboardFocus(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardReach();
    bool keyPressed(QWidget* target, const QKeyEvent& key);
    void showRing(QWidget* focus);

    QPointer<FocusRing> ring_;
    // Qt also gives focus "by Tab" when a window opens: only a Tab the user pressed counts.
    bool tabPressed_ = false;
};

} // namespace qv
