#pragma once

#include <QString>

#include <optional>
#include <string>

namespace qv {

/// The shown name of a section label: its base word translated ("scores.section.<word>")
/// with the rest of the label kept; an absent label is the unnamed section.
/// [main thread]
QString localizedScoreSectionName(const std::optional<std::string>& label);

} // namespace qv
