#pragma once

#include "ScoreEditor/ScoreToolSettings.h"

#include <QObject>
#include <QSize>
#include <QString>

class QFrame;
class QWidget;

namespace qv {

class DefaultsStore;
class FirstPanelPlace;
class FloatingToolPanel;
class PanelSizing;
class ToolPanelHeader;

// Puts one tool panel of the editor (the palette or the fretboard) where the stored
// settings say: in a card docked in the window, in a floating panel of its own, or
// nowhere. The header's menu switches between docked and floating; closing the floating
// panel turns the tool off. On Wayland, where a client cannot place its windows, the
// panel docks. [main thread]
class ToolPanelHost : public QObject {
    Q_OBJECT

public:
    struct Look {
        ScoreToolSettings::Tool tool;
        const char* titleKey;
        const char* menuHelpKey;
        const char* autosaveName;
        QSize floatingSize;
        QSize floatingMinimum;
        // Items the panel's menu offers after the placement pair; none: only those.
        std::function<std::vector<ToolMenuItem>()> moreItems = {};
    };

    // `body` is shown under the header, docked or floating.
    ToolPanelHost(Look look, QWidget* body, DefaultsStore* defaults, QWidget* window);

    // The docked card, for the window's layout; hidden while the panel floats.
    QFrame* dockedCard() const { return card_; }
    FloatingToolPanel* floatingPanel() const { return floating_; }
    PanelSizing* sizing() const { return sizing_; }
    ToolPanelHeader* header() const { return header_; }

    bool isShown() const;
    bool isDocked() const;
    // Shows the panel where the settings ask; `windowShown` false hides the floating panel.
    void place(bool windowShown);
    void setShown(bool shown);
    void setDocked(bool docked);

    static bool windowsCanBePlaced();

signals:
    // The tool was turned on or off from its panel.
    void shownChanged(bool shown);

private:
    Look look_;
    DefaultsStore* defaults_;
    QWidget* window_;
    QWidget* content_ = nullptr;
    ToolPanelHeader* header_ = nullptr;
    QFrame* card_ = nullptr;
    FloatingToolPanel* floating_ = nullptr;
    PanelSizing* sizing_ = nullptr;
    FirstPanelPlace* firstPlace_ = nullptr;
    bool shownAlone_ = true; // without a defaults store
};

} // namespace qv
