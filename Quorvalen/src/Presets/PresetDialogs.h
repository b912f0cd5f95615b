#pragma once

#include "Shell/Dialogs/ConflictChoice.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// The questions and notices of the preset commands, behind an interface so that tests script the
// answers. Every call is modal: it returns once the user answered. [main thread]
class PresetDialogs {
public:
    virtual ~PresetDialogs() = default;

    // A notice titled `title` saying `message`, with one button.
    virtual void showNotice(const QString& title, const QString& message) = 0;
    // Keep both, replace or cancel, for an imported preset that clashes with `storedName`.
    virtual ConflictChoice askConflict(const QString& storedName) = 0;
    // A name typed by the user, trimmed; none when cancelled or left empty.
    virtual std::optional<QString> promptForName(const QString& title, const QString& initial) = 0;
    // Whether the user confirmed a destructive action described by `message`: its first line is
    // the question, any further lines explain it.
    virtual bool confirmDestructive(const QString& message, const QString& destructiveButton) = 0;
    // Documents to import; empty when cancelled.
    virtual QStringList chooseFilesToOpen(const QString& title) = 0;
    // Where to write a document, the proposed file name given; the extension stays on the name.
    virtual std::optional<QString> chooseSaveLocation(const QString& proposedName) = 0;
};

} // namespace qv
