#pragma once

#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Labels and pictures of the identifiers the sound settings store as text, shared by every
// view that shows them so that one id always reads and looks the same. [main thread]
namespace SoundLabels {

// The localised name of a style id ("backing.style." + id).
QString styleName(std::string_view styleID);
// Orders the styles by their localised names the way a file browser does (case-insensitive,
// digits by value); styles whose names compare equal keep their order.
void sortByDisplayName(std::vector<BackingStyle>& styles);
// The built-in style ids in that order.
std::vector<std::string> styleIDsByDisplayName();

// A kit's label is the name of the style it belongs to; no kit is the basic kit.
QString percussionKitName(std::optional<PercussionKit> kit);
QString percussionDensityName(PercussionDensity density);
std::string percussionKitIcon(std::optional<PercussionKit> kit);

// The picture of a drum play id; "icone-backtrack" for any id it does not know.
std::string drumPlayIconName(std::string_view drumPlay);

// The label of a stored scale rule name ("chord", "key.blues" …), as the neck's rule menu names it.
QString scaleRuleName(std::string_view rule);

} // namespace SoundLabels

} // namespace qv
