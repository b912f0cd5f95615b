#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace qv {

// The editing commands a document window offers the menu bar while it is active.
struct ScoreEditingActions {
    bool canUndo = false;
    std::function<void()> undo;
    bool canRedo = false;
    std::function<void()> redo;
    bool hasSelection = false;
    std::function<void()> copySelection;
    std::function<void()> cutSelection;
    std::function<void()> deleteSelection;
    bool canPaste = false;
    std::function<void()> paste;
    bool hasUnsavedChanges = false;
    std::function<void()> save;
    // Moves the selection by a signed step (-1 or +1).
    std::function<void(int)> nudge;
    std::function<void()> selectAll;
    // Set by the publishing view; the menu does not read it.
    std::string origin;
};

// The File menu's New item while the window is active.
struct NewDocumentAction {
    QString title;
    std::function<void()> perform;
};

// The File menu's Open, Import and Export items; an empty action disables its item.
// (`exportScore` is the export action: `export` is a reserved word here.)
struct ScoreFileActions {
    std::function<void()> open;
    std::function<void()> importScore;
    std::function<void()> exportScore;
};

// Everything one window publishes for the menu bar; absent parts disable their items.
struct FocusedValues {
    std::optional<ScoreEditingActions> scoreEditingActions;
    std::optional<NewDocumentAction> newDocumentAction;
    std::optional<ScoreFileActions> scoreFileActions;
};

} // namespace qv
