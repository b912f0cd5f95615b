#pragma once

#include <QObject>

#include <functional>
#include <string>

namespace qv {

class BackingSession;
class BackingSoundPanel;
class DefaultsStore;
class FloatingToolPanel;
class SoundPanelOptions;

// The sound panel in a window of its own beside the player. One stored flag, shared with
// the panel's float and dock buttons, says whether the panel floats; the window shows while
// it does and the player is in front, and closing it docks the panel again. Its frame is
// remembered, it grows with its content, and the whole frame stays on the screen whenever it
// shows. The window and its panel are made the first time the panel floats, and `prepare` is
// given the panel then. [main thread]
class FloatingSoundWindow : public QObject {
    Q_OBJECT

public:
    FloatingSoundWindow(BackingSession& session, DefaultsStore& defaults, std::string tuningID,
                        std::function<void(BackingSoundPanel&)> prepare, QWidget* owner);

    // None until the panel first floats.
    FloatingToolPanel* window() const { return window_; }
    BackingSoundPanel* panel() const { return panel_; }

    // Whether the player page is in front; the window shows only then.
    void setPlayerShown(bool shown);
    // The bass tuning in use, for the panel made now or later.
    void setTuningID(const std::string& tuningID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    // Moves the whole frame, decoration included, onto the screen's available area, shrinking
    // it first when it is larger.
    void keepOnScreen();
    // Grows the window to the height its content asks for when that grows (more settings
    // shown, another tab, longer texts), and wider only to its content's narrowest form; the
    // screen's edges still bound it.
    void growToContent();
    void make();
    void placeUnderOwner();

    BackingSession& session_;
    DefaultsStore& defaults_;
    std::string tuningID_;
    std::function<void(BackingSoundPanel&)> prepare_;
    QWidget* owner_;
    SoundPanelOptions& options_;
    FloatingToolPanel* window_ = nullptr;
    BackingSoundPanel* panel_ = nullptr;
    bool playerShown_ = false;
};

} // namespace qv
