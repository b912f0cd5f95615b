#pragma once

#include "QuorvalenModels/Score/ScoreCredits.h"

#include <QString>

#include <optional>

namespace qv {

// The two lines printed from a score's credits. [main thread]
namespace CreditLines {

// Artist and album joined with " · "; a text of spaces counts as present.
std::optional<QString> byline(const ScoreCredits& credits);
// "Words and music by …" when both are the same text, else the words and the music parts.
std::optional<QString> authorLine(const ScoreCredits& credits);
// The header sheet confirms only a title that is not blank.
bool canConfirm(const QString& title);

} // namespace CreditLines

} // namespace qv
