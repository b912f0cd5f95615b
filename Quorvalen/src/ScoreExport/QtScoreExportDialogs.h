#pragma once

#include "ScoreExport/ScoreExportDialogs.h"

#include <QPointer>
#include <QWidget>

namespace qv {

/// The conversion question, the failure alert and the save panel as modal dialogs over
/// a window. [main thread]
class QtScoreExportDialogs final : public ScoreExportDialogs {
public:
    explicit QtScoreExportDialogs(QWidget* parent) : parent_(parent) {}

    bool confirmConversion() override;
    void showFailure(const QString& message) override;
    std::optional<QString> chooseSavePath(const QString& fileName, ScoreExportFormat format) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace qv
