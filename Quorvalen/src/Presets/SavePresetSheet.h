#pragma once

#include "Presets/PresetSheetParts.h"
#include "Presets/SavePresetFlow.h"

class QAbstractButton;
class QLineEdit;

namespace qv {

class BrandButton;

// The sheet that stores the engine's present sound under a typed name, previewing the amplifier,
// the cabinet and the pedals that are on. The typed name belongs to the opener: Cancel and a
// save clear it, the close button leaves it for the next opening. Return in the field does not
// save. [main thread]
class SavePresetSheet : public PresetSheet {
    Q_OBJECT

public:
    SavePresetSheet(PresetManager& presets, PresetEngine& engine, PresetDialogs& dialogs, QString& presetName,
                    QWidget* parent);

    QLineEdit* nameField() const { return nameField_; }
    BrandButton* saveButton() const { return saveButton_; }
    BrandButton* cancelButton() const { return cancelButton_; }
    QAbstractButton* closeButton() const { return closeButton_; }

private:
    QWidget* makeHeader();
    // A caption over a well holding `content`.
    QWidget* makeCaptionedWell(const QString& caption, QWidget* content);
    QWidget* makeNameBlock();
    QWidget* makePreviewBlock(const PresetEngine& engine);
    QLayout* makeButtons();
    void save();
    void cancel();

    SavePresetFlow flow_;
    QString& presetName_;
    QLineEdit* nameField_ = nullptr;
    BrandButton* saveButton_ = nullptr;
    BrandButton* cancelButton_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
};

} // namespace qv
