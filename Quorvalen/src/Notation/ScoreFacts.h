#pragma once

#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Score/Score.h"

#include <QString>

namespace qv {

// The one-line summary of a score wherever it is listed: credits, metre, tempo,
// key and length, joined by middle dots.
// [main thread]
namespace ScoreFacts {

QString text(const Score& score);
// "♩ 120": the tempo without its fraction.
QString tempoText(double bpm);
// "A minor", "E♭ major"; in French "la mineur": the language's own note names, as every
// key and note of the app is named.
QString keyName(const KeySignature& key, const Localizer& localizer = Localizer::shared());
QString measuresText(const Score& score);

} // namespace ScoreFacts
} // namespace qv
