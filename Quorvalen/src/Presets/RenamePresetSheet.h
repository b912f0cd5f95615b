#pragma once

#include "Presets/PresetSheetParts.h"

#include "QuorvalenModels/Effects/Preset.h"

#include <functional>
#include <vector>

class QLineEdit;

namespace qv {

class BrandButton;
class PresetManager;
class TokenLabel;

// The sheet that renames one user preset. A name that another user preset or any factory preset
// bears, ignoring case, is refused with a line saying so; an empty one only disables Save.
// `onDone` runs when the sheet finishes, by Cancel, Escape or a rename. [main thread]
class RenamePresetSheet : public PresetSheet {
    Q_OBJECT

public:
    RenamePresetSheet(PresetManager& presets, Preset preset, std::function<void()> onDone, QWidget* parent);

    // Whether the typed name, trimmed, is another user preset's or a factory preset's name.
    static bool isTaken(const QString& typed, const Preset& preset, const std::vector<Preset>& userPresets);

    QLineEdit* nameField() const { return nameField_; }
    BrandButton* saveButton() const { return saveButton_; }
    BrandButton* cancelButton() const { return cancelButton_; }
    bool showsTakenLine() const;
    void commit();

private:
    void refresh();

    PresetManager& presets_;
    Preset preset_;
    QLineEdit* nameField_;
    TokenLabel* takenLine_;
    BrandButton* cancelButton_;
    BrandButton* saveButton_;
};

} // namespace qv
