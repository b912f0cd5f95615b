#pragma once

#include "QuorvalenModels/Score/ScoreMarks.h"

#include <QString>

#include <cstdint>
#include <string>

namespace qv {

// The sentences that explain a navigation mark and where it stands, shared by the marks
// band's tooltips and the notation palette's keys so that a mark reads the same wherever
// it is shown. Jump names are musical texts and never localised. [main thread]
namespace MarkHelpTexts {

// "D.C.", "D.S. al Coda" …
QString jumpShortName(ScoreMarks::Jump jump);
// The ending label (such as "1.2.") in the ending help format.
QString ending(const QString& label);
QString jump(ScoreMarks::Jump jump);
QString repeatEnd(std::int64_t count);
// The label's display name, not its stored text, in the rehearsal help format.
QString rehearsal(const std::string& label);
// One measure, or a range of measures.
QString measurePlace(std::int64_t first, std::int64_t last);

} // namespace MarkHelpTexts

} // namespace qv
