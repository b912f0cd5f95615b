#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "Shell/Dialogs/ConflictChoice.h"

#include <QString>
#include <QStringList>

namespace qv {

// The questions and messages of opening document files; the application shows
// them as modal alerts, tests script them.
// [main thread]
class DocumentOpeningDialogs {
public:
    virtual ~DocumentOpeningDialogs() = default;
    // The chosen documents, in the panel's order; empty when cancelled.
    virtual QStringList chooseDocuments() = 0;
    // Keep both, replace (never offered while the score is being edited) or cancel.
    virtual ConflictChoice askConflict(const Score& libraryScore, bool isEdited) = 0;
    virtual void showOpenFailure(const QString& message) = 0;
};

} // namespace qv
