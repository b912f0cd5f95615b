/*
 * Builds preset names from the localized forms and finds one that is not taken. uniquePresetName
 * only trims and fills in the default; the search itself is in uniqueUntrimmedName, which compares
 * in lower case and tries copy forms before numbers.
 */
#include "Presets/PresetNames.h"

#include "Shell/Localization/Localizer.h"

#include <QString>

#include <set>

namespace qv {
namespace {

constexpr const char* fallbackCopyFormat = "%@ copy";
// Nested copy forms beyond this are no help to anyone; numbers take over.
constexpr int maximumCopyNesting = 20;

bool hasTextPlaceholder(const std::string& format)
{
    return format.find("%@") != std::string::npos || format.find("%1$@") != std::string::npos;
}

} // namespace

PresetNameForms PresetNameForms::localized()
{
    const Localizer& localizer = Localizer::shared();
    return {localizer.text("pedalwindow.board.preset.defaultName"), localizer.text("partitions.copy")};
}

std::string copyName(const std::string& name, const PresetNameForms& forms)
{
    const std::string& format = hasTextPlaceholder(forms.copyFormat) ? forms.copyFormat : fallbackCopyFormat;
    return formatLocalized(format, {name});
}

std::string lowerCased(const std::string& text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

std::string uniqueUntrimmedName(const std::string& name, const std::vector<std::string>& existing,
                                const PresetNameForms& forms)
{
    std::set<std::string> taken;
    for (const std::string& other : existing)
        taken.insert(lowerCased(other));
    std::string candidate = name;
    // With "%@ copy" and the existing names "Lead" and "lead COPY", the name "Lead" becomes "Lead
    // copy", which is taken as well, and then "Lead copy copy".
    for (int nesting = 0; taken.contains(lowerCased(candidate)); ++nesting) {
        if (nesting == maximumCopyNesting)
            break;
        candidate = copyName(candidate, forms);
    }
    // The number is always added to this fixed base, giving "X 2" and then "X 3", not "X 2 3". If
    // the loop above found a free name, the next one ends at once and the name stays unnumbered.
    const std::string base = candidate;
    for (int number = 2; taken.contains(lowerCased(candidate)); ++number)
        candidate = base + " " + std::to_string(number);
    return candidate;
}

std::string uniquePresetName(const std::string& name, const std::vector<std::string>& existing,
                             const PresetNameForms& forms)
{
    std::string trimmed = QString::fromStdString(name).trimmed().toStdString();
    if (trimmed.empty())
        trimmed = forms.defaultName;
    return uniqueUntrimmedName(trimmed, existing, forms);
}

} // namespace qv
