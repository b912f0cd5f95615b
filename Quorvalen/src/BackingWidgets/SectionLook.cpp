/*
 * Finds a section's colour by its token and its name by its base word, each with a fallback: the
 * tertiary text colour when no brand colour has the token, the label as written when the base word
 * has no translation.
 */
#include "BackingWidgets/SectionLook.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Library/BackingPassage.h"

#include "QuorvalenDesign/BrandColor.h"

namespace qv::SectionLook {

QColor color(const std::optional<std::string>& label, const QWidget* widget, double opacity)
{
    const std::string_view token = sectionColorToken(label);
    for (const auto& brand : BrandColor::all())
        if (brand.id == token)
            return brand.color(widget, opacity);
    return BrandColor::textTertiary().color(widget, opacity);
}

QString name(const std::optional<std::string>& label)
{
    if (!label)
        return localized("backing.section.none");
    const std::string base = sectionBaseName(*label);
    const auto translated = Localizer::shared().translation("backing.section." + base);
    if (!translated)
        return QString::fromStdString(*label);
    if (base == *label)
        return QString::fromStdString(*translated);
    // The base is the name's first word, which starts after any leading spaces.
    const std::size_t baseStart = label->find_first_not_of(' ');
    // Keeps what follows the base word. For "  Verse 2" with a five-letter base, baseStart is 2
    // and substr(7) leaves " 2" to follow the translation; the leading spaces are dropped.
    return QString::fromStdString(*translated + label->substr(baseStart + base.size()));
}

} // namespace qv::SectionLook
