#pragma once

#include "Presets/PresetSelectorController.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAbstractButton;

namespace qv {

class AmpPresetTransfer;
class ManagePresetsSheet;
class PresetDialogs;
class PresetEngine;
class PresetManager;
class PresetMenuButton;
class PresetMenuStyle;
class RenamePresetSheet;
class SavePresetSheet;

// The amplifier preset selector: a menu button showing the current preset (with the modified
// mark while the sound differs from it) and a "+" button that opens the save sheet. The menu
// recalls the factory and user presets and holds the commands on the current preset; a preset
// entry's context menu duplicates, exports or deletes it. The selector owns the sheets and the
// confirmations its menu opens. [main thread]
class PresetSelectorView : public QWidget {
    Q_OBJECT

public:
    PresetSelectorView(PresetManager& presets, PresetEngine& engine, QWidget* parent = nullptr);
    ~PresetSelectorView() override;

    // The application's preset dialogs and amplifier-preset file commands; until given, the
    // confirmations use Qt's message boxes and import and export are disabled.
    void setFileCommands(AmpPresetTransfer& files, PresetDialogs& dialogs);

    PresetSelectorController& controller() { return controller_; }
    PresetMenuButton* menuButton() const { return menuButton_; }
    QAbstractButton* saveButton() const { return saveButton_; }

    // Builds the menu as it is now and shows it under the button.
    void openMenu();
    // The menu last opened; null before.
    QMenu* menu() const { return menu_; }
    // The context menu of one preset entry.
    QMenu* makeContextMenu(const Preset& preset);

    // The sheets while they are shown; null otherwise.
    SavePresetSheet* saveSheet() const;
    RenamePresetSheet* renameSheet() const;

private:
    void refresh();
    QMenu* makeMenu();
    void addPresetSection(QMenu& menu, const QString& title, const std::vector<Preset>& presets);
    void addCurrentPresetCommands(QMenu& menu, const Preset& current);
    void showContextMenu(QMenu& menu, const QPoint& position);
    void showSaveSheet();
    void showManageSheet();
    void showRenameSheet(const Preset& preset);

    std::unique_ptr<PresetDialogs> ownDialogs_;
    PresetSelectorController controller_;
    PresetMenuButton* menuButton_;
    QAbstractButton* saveButton_;
    PresetMenuStyle* menuStyle_;
    QPointer<QMenu> menu_;
    QPointer<SavePresetSheet> saveSheet_;
    QPointer<ManagePresetsSheet> manageSheet_;
    QPointer<RenamePresetSheet> renameSheet_;
};

} // namespace qv
