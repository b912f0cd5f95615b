/*
 * Turns the preset selector's commands into calls on the preset manager, the dialogs and the file
 * transfer. It keeps no preset state of its own: the shown name, the modified text and the current
 * preset are read from the manager at each call. Import and export do nothing until
 * setFileCommands has been called.
 */
#include "Presets/PresetSelectorController.h"

#include "Presets/AmpPresetTransfer.h"
#include "Presets/PresetDialogs.h"
#include "Presets/PresetManager.h"
#include "Shell/Localization/Localizer.h"

#include <QTimer>

namespace qv {

PresetSelectorController::PresetSelectorController(PresetManager& presets, PresetEngine& engine,
                                                   PresetDialogs& dialogs, QObject* parent)
    : QObject(parent), presets_(presets), engine_(engine), dialogs_(&dialogs)
{
}

void PresetSelectorController::setFileCommands(AmpPresetTransfer& files, PresetDialogs& dialogs)
{
    files_ = &files;
    // This replaces the dialogs given at construction, so the delete question uses the new ones
    // too.
    dialogs_ = &dialogs;
}

QString PresetSelectorController::displayName() const
{
    const std::optional<Preset>& current = presets_.currentPreset();
    return current ? QString::fromStdString(current->name) : localized("presets.placeholder");
}

QString PresetSelectorController::spokenValue() const
{
    if (!presets_.hasUnsavedChanges())
        return displayName();
    return displayName() + QStringLiteral(", ") + localized("amp.preset.modified");
}

std::optional<Preset> PresetSelectorController::currentUserPreset() const
{
    const std::optional<Preset>& current = presets_.currentPreset();
    // A factory preset counts as none, which is what keeps updateCurrentPreset from overwriting
    // it.
    if (!current || current->isFactory)
        return std::nullopt;
    return current;
}

bool PresetSelectorController::isCurrent(const Preset& preset) const
{
    const std::optional<Preset>& current = presets_.currentPreset();
    return current && current->id == preset.id;
}

void PresetSelectorController::choose(const Preset& preset)
{
    presets_.apply(preset, engine_);
}

void PresetSelectorController::updateCurrentPreset()
{
    const std::optional<Preset> current = currentUserPreset();
    if (!current)
        return;
    Preset updated = presets_.capturePreset(current->name, engine_);
    // The captured preset takes over the old id so that save replaces the stored preset instead of
    // adding a second one; the creation date is carried over for the same reason.
    updated.id = current->id;
    updated.createdAt = current->createdAt;
    presets_.save(updated);
}

void PresetSelectorController::duplicate(const Preset& preset)
{
    // The copy is applied at once, so it becomes the current preset and its stored settings
    // replace the live sound.
    presets_.apply(presets_.duplicate(preset), engine_);
}

bool PresetSelectorController::requestDelete(const Preset& preset)
{
    if (preset.isFactory)
        return false;
    const QString question = localized("presets.delete.title") + QLatin1Char('\n')
                             + localizedFormat("presets.delete.message", {preset.name});
    if (!dialogs_->confirmDestructive(question, localized("common.delete")))
        return false;
    presets_.remove(preset);
    return true;
}

void PresetSelectorController::exportPreset(const Preset& preset)
{
    // The preset is captured by value below, as the caller's reference may be gone when the timer
    // fires. With this controller as the timer's context, the call is dropped if the controller is
    // destroyed first.
    if (!files_ || preset.isFactory)
        return;
    // The menu closes first; the save panel follows on its own turn of the event loop.
    QTimer::singleShot(0, this, [this, preset] { files_->exportPreset(preset); });
}

void PresetSelectorController::importPresets()
{
    if (files_)
        files_->runImportPanel();
}

} // namespace qv
