#pragma once

#include "Scores/DocumentOpeningDialogs.h"
#include "Scores/ScoreImport.h"

class QWidget;

namespace qv {

// The open and import panels and the alerts of opening and importing, as modal
// dialogs over a window.
// [main thread]
class QtScoreDialogs final : public DocumentOpeningDialogs, public ScoreImportDialogs {
public:
    explicit QtScoreDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    QStringList chooseDocuments() override;
    ConflictChoice askConflict(const Score& libraryScore, bool isEdited) override;
    void showOpenFailure(const QString& message) override;
    std::optional<QString> chooseImportFile() override;
    std::optional<TrackAnswer> askTrack(const std::vector<GuitarProTrack>& offered, bool hasDrums) override;

private:
    QWidget* parent_;
};

} // namespace qv
