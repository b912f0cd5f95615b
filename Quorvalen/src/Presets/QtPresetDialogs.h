#pragma once

#include "Presets/PresetDialogs.h"

namespace qv {

// The preset dialogs as Qt's modal message boxes and file dialogs, over the active window. The
// file dialogs are Qt's own, which keep the document extension on a typed name.
// [main thread]
class QtPresetDialogs final : public PresetDialogs {
public:
    void showNotice(const QString& title, const QString& message) override;
    ConflictChoice askConflict(const QString& storedName) override;
    std::optional<QString> promptForName(const QString& title, const QString& initial) override;
    bool confirmDestructive(const QString& message, const QString& destructiveButton) override;
    QStringList chooseFilesToOpen(const QString& title) override;
    std::optional<QString> chooseSaveLocation(const QString& proposedName) override;
};

} // namespace qv
