#pragma once

#include "ScoreExport/ScoreExportFormat.h"

#include "QuorvalenModels/Score/Score.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <variant>

namespace qv {

class ScoreExportDialogs;

/// Carries out an export from the chosen request to the written file: a played take is
/// first turned into a written copy when the format needs one (after the user agrees),
/// the bytes are produced whole, then the user picks where to save and the file is
/// written atomically. Refusals and failed writes are told to the user. [main thread]
class ScoreExporter {
public:
    using Clock = std::function<Timestamp()>;

    ScoreExporter(ScoreExportDialogs& dialogs, Clock clock);

    void start(const Score& score, const ScoreExportRequest& request);

    /// The bytes of the chosen format, or the text of the refusal.
    static std::variant<QByteArray, QString> exportBytes(const Score& score,
                                                         const ScoreExportRequest& request, Timestamp now);
    static QString fileName(const Score& score);

private:
    void run(const Score& score, const ScoreExportRequest& request);
    void save(const QByteArray& bytes, ScoreExportFormat format, const QString& name);

    ScoreExportDialogs& dialogs_;
    Clock clock_;
};

} // namespace qv
