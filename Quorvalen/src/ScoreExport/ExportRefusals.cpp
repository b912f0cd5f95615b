/*
 * Turns the failure of an export writer into text for the user. Each overload picks a translation
 * key and the number that goes with it, and the shared helper looks the key up and falls back on
 * the writer's message. The counted refusal goes through localizedCount instead.
 */
#include "ScoreExport/ExportRefusals.h"

#include "Shell/Localization/LocalizedNames.h"

namespace qv {

namespace {

QString refusal(const std::string& key, std::int64_t number, const std::string& french,
                const Localizer& localizer)
{
    if (const auto text = localizer.translation(key))
        return QString::fromStdString(formatLocalized(*text, {number}));
    return QString::fromStdString(french);
}

} // namespace

QString refusalText(const MusicXMLExport::Failure& failure, const Localizer& localizer)
{
    // This failure supplies its own key, so no switch over kinds is needed.
    return refusal(failure.localizationKey(), failure.measure, failure.message(), localizer);
}

QString refusalText(const MIDIExport::Failure& failure, const Localizer& localizer)
{
    switch (failure.kind) {
    case MIDIExport::Failure::Kind::resolutionTooFine:
        return refusal("export.refusal.resolutionTooFine", failure.ticks, failure.message(), localizer);
    case MIDIExport::Failure::Kind::empty:
        // Kinds that have no number to show pass 0.
        return refusal("export.refusal.empty", 0, failure.message(), localizer);
    case MIDIExport::Failure::Kind::unrepresentableTempo:
        return refusal("export.refusal.unrepresentableTempo", 0, failure.message(), localizer);
    }
    // The switch has no default, so compilers can warn when a new kind is not handled; a value
    // outside the enum ends up here.
    return QString::fromStdString(failure.message());
}

QString refusalText(const ASCIITabExport::Failure& failure, const Localizer& localizer)
{
    switch (failure.kind) {
    case ASCIITabExport::Failure::Kind::resolutionTooFine:
        // The kind shares its name with a MIDI one but has its own key, because its number counts
        // something other than ticks.
        return refusal("export.refusal.tooManyColumns", failure.count, failure.message(), localizer);
    case ASCIITabExport::Failure::Kind::unplayable:
        return QString::fromStdString(localizedCount("export.refusal.unplayable", failure.count, localizer));
    case ASCIITabExport::Failure::Kind::notWritten:
        return refusal("export.refusal.ascii.notWritten", 0, failure.message(), localizer);
    case ASCIITabExport::Failure::Kind::empty:
        return refusal("export.refusal.empty", 0, failure.message(), localizer);
    }
    return QString::fromStdString(failure.message());
}

} // namespace qv
