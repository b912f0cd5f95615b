#pragma once

#include <QObject>

#include <string>

namespace qv {

class BackingSession;
class BackingSoundPanel;
class DefaultsStore;
class FloatingToolPanel;

// The sound panel in a window of its own beside the player. One stored flag, shared with
// the panel's float and dock buttons, says whether the panel floats; the window shows while
// it does and the player is in front, and closing it docks the panel again. Its frame is
// remembered. [main thread]
class FloatingSoundWindow : public QObject {
    Q_OBJECT

public:
    FloatingSoundWindow(BackingSession& session, DefaultsStore& defaults, const std::string& tuningID,
                        QWidget* owner);

    FloatingToolPanel* window() const { return window_; }
    BackingSoundPanel* panel() const { return panel_; }

    // Whether the player page is in front; the window shows only then.
    void setPlayerShown(bool shown);

private:
    void place();
    void placeUnderOwner();

    DefaultsStore& defaults_;
    QWidget* owner_;
    FloatingToolPanel* window_;
    BackingSoundPanel* panel_;
    bool playerShown_ = false;
};

} // namespace qv
