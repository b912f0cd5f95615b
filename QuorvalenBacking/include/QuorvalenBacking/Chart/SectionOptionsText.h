#pragma once

#include "QuorvalenBacking/Chart/SectionDrums.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// The option list of a chart text section header, such as "half,crash,keys=off,drums.vol=-6".
/// Items are read case-insensitively, later items override earlier ones and unknown items
/// are ignored; settings that come out default are absent. [any thread]
std::optional<SectionDrums> parseSectionOptions(std::string_view options);

/// The option list that `parseSectionOptions` reads back; empty for default settings.
std::string sectionOptionsText(const SectionDrums& settings);

} // namespace qv
