#pragma once

#include "ScoreExport/ScoreExportFormat.h"

#include <QString>

#include <optional>

namespace qv {

/// The questions and messages of an export; the application shows them as dialogs over
/// the score's window, tests script them. [main thread]
class ScoreExportDialogs {
public:
    virtual ~ScoreExportDialogs() = default;
    /// Whether to export a written copy of a played take.
    virtual bool confirmConversion() = 0;
    virtual void showFailure(const QString& message) = 0;
    /// The path the user chose for a file of `format`, proposed as `fileName`; none when
    /// cancelled.
    virtual std::optional<QString> chooseSavePath(const QString& fileName, ScoreExportFormat format) = 0;
};

} // namespace qv
