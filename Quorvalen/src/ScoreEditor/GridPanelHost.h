#pragma once

#include "QuorvalenModels/Score/HarmonicGrid.h"

#include <QObject>
#include <QPointer>
#include <QSize>

namespace qv {

class DefaultsStore;
class FirstPanelPlace;
class FloatingToolPanel;
class HarmonicGridSheet;
class PanelSizing;
class ScoreEditorController;
class StoredFlag;

// The harmonic grid of the score in a panel that always floats beside its editor window,
// first inside the window's leading edge, always as large as the sheet asks and no larger:
// Save stores the grid as one undoable change, Cancel or the panel's close control turn
// the tool off. The sheet is made afresh whenever the score's grid changes (a save, an
// undo), so its text always starts from the grid. The panel takes the size of its sheet.
// [main thread]
class GridPanelHost : public QObject {
    Q_OBJECT

public:
    GridPanelHost(ScoreEditorController& editor, DefaultsStore* defaults, QWidget& window);

    bool isShown() const;
    void setShown(bool shown);
    // Shows the panel when the tool is on and the window owns the floating panels.
    void place(bool windowOwnsPanels);

    FloatingToolPanel* panel() const { return panel_; }
    HarmonicGridSheet* sheet() const;

signals:
    void shownChanged(bool shown);

private:
    void remake();
    QSize sheetSize() const;

    ScoreEditorController& editor_;
    DefaultsStore* defaults_;
    StoredFlag* shown_;
    FloatingToolPanel* panel_;
    PanelSizing* sizing_ = nullptr;
    FirstPanelPlace* firstPlace_ = nullptr;
    QPointer<HarmonicGridSheet> sheet_;
    HarmonicGrid sheetGrid_;
    bool owns_ = false;
};

} // namespace qv
