#pragma once

#include <QObject>

class QFrame;
class QWidget;

namespace qv {

class DefaultsStore;
class EditorPalette;
class FloatingToolPanel;
class ScoreEditorView;
class ToolPanelHeader;

// Puts the editor's palette where the stored settings say: in a card docked at the
// window's leading edge, in a floating panel of its own, or nowhere. The header's menu
// switches between docked and floating; closing the floating panel turns the palette
// off. On Wayland, where a client cannot place its windows, the palette docks.
// [main thread]
class PalettePanelHost : public QObject {
    Q_OBJECT

public:
    PalettePanelHost(ScoreEditorView& editor, DefaultsStore* defaults, QWidget* window);

    // The docked card, for the window's layout; hidden while the palette floats.
    QFrame* dockedCard() const { return card_; }
    FloatingToolPanel* floatingPanel() const { return floating_; }
    ToolPanelHeader* header() const { return header_; }
    EditorPalette* palette() const { return palette_; }

    bool isShown() const;
    bool isDocked() const;
    // Shows the palette where the settings ask; `windowShown` false hides the floating panel.
    void place(bool windowShown);
    void setShown(bool shown);
    void setDocked(bool docked);

    static bool windowsCanBePlaced();

signals:
    // The palette was turned on or off from one of its panels.
    void shownChanged(bool shown);

private:
    DefaultsStore* defaults_;
    QWidget* window_;
    QWidget* content_ = nullptr;
    ToolPanelHeader* header_ = nullptr;
    EditorPalette* palette_ = nullptr;
    QFrame* card_ = nullptr;
    FloatingToolPanel* floating_ = nullptr;
    bool shownAlone_ = true; // without a defaults store
};

} // namespace qv
