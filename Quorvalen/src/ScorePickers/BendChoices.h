#pragma once

#include "QuorvalenModels/Score/Bend.h"

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace qv {

// The bend picker's texts and its fixed list of choices. [main thread]
namespace BendChoices {

std::string_view kindKey(Bend::Kind kind);
QString kindName(Bend::Kind kind);
// The model's amount text, with its word for a whole tone translated.
QString amountLabel(std::int64_t quarterTones);
// The kind's name, a space and the amount.
QString displayText(const Bend& bend);
// Ten bends, then no bend; the pre-bends only as half and whole tones.
const std::vector<std::optional<Bend>>& choices();
QString choiceLabel(const std::optional<Bend>& choice);

} // namespace BendChoices

} // namespace qv
