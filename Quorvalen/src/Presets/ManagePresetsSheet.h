#pragma once

#include "Presets/PresetSheetParts.h"

#include "QuorvalenModels/Effects/Preset.h"

#include <QPointer>

class QVBoxLayout;

namespace qv {

class BrandButton;
class PresetSelectorController;
class RenamePresetSheet;

// The list of the user presets, in stored order, with the current one marked; each row renames
// its preset through a rename sheet or deletes it after a confirmation. Every change goes to the
// preset manager at once, and the list follows it. [main thread]
class ManagePresetsSheet : public PresetSheet {
    Q_OBJECT

public:
    ManagePresetsSheet(PresetSelectorController& selector, QWidget* parent);

    // One row per user preset; each holds the buttons "rename" and "delete".
    QList<QWidget*> rows() const;
    // The text shown in place of an empty list; null while there are presets.
    QWidget* emptyText() const { return emptyText_; }
    // The rename sheet while it is shown; null otherwise.
    RenamePresetSheet* renameSheet() const;
    BrandButton* closeButton() const { return closeButton_; }

private:
    void rebuild();
    QWidget* makeRow(const Preset& preset, QWidget* parent);
    void rename(const Preset& preset);

    PresetSelectorController& selector_;
    QVBoxLayout* column_;
    QWidget* list_ = nullptr;
    QWidget* emptyText_ = nullptr;
    BrandButton* closeButton_;
    QPointer<RenamePresetSheet> renameSheet_;
};

} // namespace qv
