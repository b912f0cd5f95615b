#pragma once

#include "ScoreExport/ScoreExportFormat.h"
#include "ScoreExport/ScoreExportSheet.h"
#include "ScoreExport/ScoreExporter.h"

#include "QuorvalenModels/Score/Score.h"

#include <QPointer>
#include <QPushButton>

#include <memory>
#include <optional>

namespace qv {

class DefaultsStore;
class ScoreExportDialogs;

/// The export button of a score window: it opens the export sheet and carries out the
/// export the user picks there, from the save panel to the written file. Disabled while
/// the score has no notes. [main thread]
class ScoreExportButton : public QPushButton {
    Q_OBJECT

public:
    ScoreExportButton(const Score& score, DefaultsStore& defaults, QWidget* parent = nullptr);
    ~ScoreExportButton() override;

    void setScore(const Score& score);
    /// Replaces the dialogs shown over the window (tests script them).
    void setDialogs(std::unique_ptr<ScoreExportDialogs> dialogs);

    /// The open sheet; none while it is closed.
    ScoreExportSheet* sheet() const { return sheet_; }

private:
    // The arrow in the text's colour of the appearance shown now.
    void paintSymbol();
    void openSheet();
    void closeSheet();

    Score score_;
    DefaultsStore& defaults_;
    std::unique_ptr<ScoreExportDialogs> dialogs_;
    std::unique_ptr<ScoreExporter> exporter_;
    QPointer<ScoreExportSheet> sheet_;
};

} // namespace qv
