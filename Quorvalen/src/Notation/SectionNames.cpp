/*
 * Translates only the base word of a stored label and falls back to the whole label when no
 * translation exists.
 */
#include "Notation/SectionNames.h"

#include "QuorvalenModels/Score/ScoreSections.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

QString localizedScoreSectionName(const std::optional<std::string>& label)
{
    if (!label)
        return localized("scores.sections.unnamed");
    const std::string base = ScoreSections::baseLabel(*label);
    // The min keeps substr's start inside the label; a start past the end would throw.
    const std::string rest = label->substr(std::min(base.size(), label->size()));
    if (const auto shown = Localizer::shared().translation("scores.section." + base))
        return QString::fromStdString(*shown + rest);
    return QString::fromStdString(*label);
}

} // namespace qv
