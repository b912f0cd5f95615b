#pragma once

#include <QWidget>

#include <functional>

namespace qv {

class DefaultsStore;

// A tool panel in a window of its own, beside the editor. Its frame is kept under its
// autosave name; closing it with the window's close control calls `onClose`, which
// turns its tool off. While its editor, or a window the editor owns, is the active
// window, the panel stays above the other windows: some window managers stack a utility
// window under the window it belongs to once that one is raised. A modal window of the
// app (a sheet, an alert) comes above it while it is open. It shows inside the free area of its screen,
// and moves back inside when it grows. It takes the keyboard only for a control that needs
// typing: a click on a key, a fret or a button leaves the editor as the window that takes
// the keys, or makes it that window again after typing in a panel, so that its shortcuts
// go on working. All panels leave the screen while the application is in the background
// and come back with it. [main thread]
class FloatingToolPanel : public QWidget {
    Q_OBJECT

public:
    struct Look {
        QString title;
        QString autosaveName;
        QSize defaultSize;
        QSize minimumSize;
    };

    FloatingToolPanel(Look look, DefaultsStore* defaults, std::function<void()> onClose, QWidget* owner);

    // The user closed the panel with its close control: the tool goes off.
    void closedByUser();
    // Whether the panel is kept above the other windows now.
    bool staysAbove() const;
    // Whether the window system may give the panel the keyboard now: only while a control
    // that needs typing is being used.
    bool takesKeyboard() const;
    // Shown or hidden by its owner; while the application is in the background the panel
    // stays hidden whatever it was told, and comes back with the application.
    void setVisible(bool visible) override;
    bool isWanted() const { return wanted_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followActiveWindow();
    void followApplication(Qt::ApplicationState state);
    void setTakesKeyboard(bool takes);
    void giveKeyboardToOwner();
    QRect freeArea() const;

    std::function<void()> onClose_;
    bool wanted_ = false;
    bool applicationActive_ = true;
};

} // namespace qv
