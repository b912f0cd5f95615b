/*
 * Shows a name field with a warning line and two buttons, and judges the name again at each edit:
 * refresh() shows or hides the warning and switches Save. Return in the field and a click on Save
 * both lead to commit(), which repeats the check, renames through the preset manager and accepts
 * the dialog. Accepting and rejecting both end in the finished signal, which runs the caller's
 * callback.
 */
#include "Presets/RenamePresetSheet.h"

#include "Presets/PresetManager.h"
#include "Presets/PresetNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenModels/Effects/FactoryPresets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

// The sheet holds its own copy of the preset but only a reference to the manager, which must
// outlive it.
RenamePresetSheet::RenamePresetSheet(PresetManager& presets, Preset preset, std::function<void()> onDone,
                                     QWidget* parent)
    : PresetSheet(parent), presets_(presets), preset_(std::move(preset))
{
    setWindowTitle(localized("presets.rename.title"));
    setFixedWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->addWidget(makeSheetTitle(localized("presets.rename.title"), this));
    nameField_ = new QLineEdit(QString::fromStdString(preset_.name), this);
    nameField_->setPlaceholderText(localized("presets.save.name.placeholder"));
    nameField_->setAccessibleName(localized("presets.rename.title"));
    column->addWidget(nameField_);
    takenLine_ = new TokenLabel(localized("presets.rename.taken"), BrandType::font(BrandType::caption()),
                                BrandColor::danger(), this);
    column->addWidget(takenLine_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancelButton_ = new BrandButton(BrandButtonKind::secondary, localized("common.cancel"), this);
    saveButton_ = new BrandButton(BrandButtonKind::primary, localized("common.save"), this);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(saveButton_);
    column->addLayout(buttons);

    connect(this, &QDialog::finished, this, [onDone = std::move(onDone)] {
        // The callback may be empty, and calling an empty std::function would throw.
        if (onDone)
            onDone();
    });
    connect(cancelButton_, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(saveButton_, &QAbstractButton::clicked, this, &RenamePresetSheet::commit);
    connect(nameField_, &QLineEdit::returnPressed, this, &RenamePresetSheet::commit);
    connect(nameField_, &QLineEdit::textChanged, this, &RenamePresetSheet::refresh);
    // The field got its text before textChanged was connected, so the first check has to be run by
    // hand to set the warning and Save.
    refresh();
    nameField_->selectAll();
    nameField_->setFocus();
}

bool RenamePresetSheet::isTaken(const QString& typed, const Preset& preset,
                                const std::vector<Preset>& userPresets)
{
    const std::string wanted = lowerCased(typed.trimmed().toStdString());
    const auto sameName = [&](const Preset& other) { return lowerCased(other.name) == wanted; };
    // The preset is skipped by its id, so "Lead" may become "LEAD". Factory names have no such
    // exception.
    for (const Preset& other : userPresets)
        if (other.id != preset.id && sameName(other))
            return true;
    const std::vector<Preset>& factory = factoryPresets();
    return std::any_of(factory.begin(), factory.end(), sameName);
}

bool RenamePresetSheet::showsTakenLine() const
{
    // isVisible() would also be false while the sheet itself is not on screen; isHidden() tells
    // only about the line.
    return !takenLine_->isHidden();
}

void RenamePresetSheet::refresh()
{
    const QString typed = nameField_->text();
    const bool taken = isTaken(typed, preset_, presets_.userPresets());
    takenLine_->setVisible(taken);
    saveButton_->setEnabled(!taken && !typed.trimmed().isEmpty());
}

void RenamePresetSheet::commit()
{
    // Return reaches this method even while Save is disabled, so the name is checked again here.
    const QString name = nameField_->text().trimmed();
    if (name.isEmpty() || isTaken(name, preset_, presets_.userPresets()))
        return;
    const std::optional<Preset>& current = presets_.currentPreset();
    // This is settled before the rename, since `current` may refer to state that the manager
    // changes.
    const bool wasCurrent = current && current->id == preset_.id;
    presets_.rename(preset_, name.toStdString());
    if (wasCurrent)
        presets_.rememberCurrentPreset();
    accept();
}

} // namespace qv
