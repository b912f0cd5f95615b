#pragma once

#include "QuorvalenModels/Score/Dynamic.h"
#include "QuorvalenModels/Score/ScoreCredits.h"

#include <string>
#include <string_view>

namespace qv::musicxml {

std::string dynamicsDirection(Dynamic dynamic);
/// A words direction below the staff; the text is escaped here.
std::string wordsDirection(std::string_view text);
/// A rehearsal direction above the staff; the text is escaped here.
std::string rehearsalDirection(std::string_view text);
/// Four decimals with trailing zeros and a final point removed: 133.3333, 92.5, 120.
std::string tempoText(double bpm);
/// `<sound tempo="…"/>` at indent 6.
std::string tempoSound(double bpm);

/// Zero to three creator lines, each followed by a newline and four spaces.
std::string creatorsText(const ScoreCredits& credits);
/// The album in a miscellaneous block, or the empty text.
std::string miscellaneousText(const ScoreCredits& credits);
/// The score-part of the drum part with its nine instruments.
std::string drumScorePart(std::string_view name);

} // namespace qv::musicxml
