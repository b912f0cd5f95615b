#pragma once

#include "ScoreExport/PrintBlock.h"

#include "Shell/Localization/Localizer.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

class Score;

/// The block that opens the first page: title, credits, a line of facts and the song
/// structure. [main thread]
namespace PageHeader {

struct Lines {
    QString title;
    std::optional<QString> byline;
    std::optional<QString> authors;
    QString facts;
    std::optional<QString> structure;
};

/// Instrument, tuning (with the fingering note when it lies below standard), signature,
/// tempo (a fraction with the language's decimal mark) and, unless it is C major, the key.
QStringList facts(const Score& score, const QString& instrument,
                  const Localizer& localizer = Localizer::shared());
/// The sections in played order with their pass counts; none without sections.
std::optional<QString> structureLine(const Score& score);
/// Artist and album joined; none when both are empty.
std::optional<QString> byline(const Score& score);
/// The words and music credits; none when neither is given.
std::optional<QString> authorLine(const Score& score);
Lines lines(const Score& score, const QString& instrument);
PrintBlock block(const Score& score, const QString& instrument);

} // namespace PageHeader

} // namespace qv
