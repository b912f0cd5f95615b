/*
 * Builds the palette's display texts from localized formats, music term names and compact numbers;
 * the functions keep no state, and the help for a rest combines beatsOf() with beats().
 */
#include "ScoreEditor/PaletteTexts.h"

#include "Notation/MusicTermNames.h"
#include "ScoreWidgets/CompactDecimal.h"
#include "Shell/Localization/LocalizedFormat.h"
#include "Shell/Localization/LocalizedNames.h"

namespace qv::PaletteTexts {

QString beats(double count, const Localizer& localizer)
{
    constexpr std::string_view key = "scores.beats";
    // The plural category follows the language of the localizer passed in, so the chosen variant
    // and the text come from the same language source.
    const PluralCategory category = PluralRule::categoryForFraction(count, preferredLanguageCode(localizer));
    const std::string format =
        localizedPluralVariant(category, key, localizer)
            .value_or(
                localizedPluralVariant(PluralCategory::other, key, localizer).value_or(localizer.text(key)));
    return QString::fromStdString(formatLocalized(format, {formatCompactDecimal(count).toStdString()}));
}

QString beats(double count)
{
    return beats(count, Localizer::shared());
}

// The result depends on the signature's unit: a quarter is 1 when the unit is a quarter and 2 when
// it is an eighth.
double beatsOf(const NotatedDuration& figure, const Score& score)
{
    return figure.lengthInUnits(score.tempo.signature().unit());
}

QString groupRefusal(const ScoreDraft::TupletRefusal& refusal)
{
    switch (refusal.kind) {
    case ScoreDraft::TupletRefusal::Kind::empty:
        return localized("scores.group.empty");
    case ScoreDraft::TupletRefusal::Kind::notConsecutive:
        return localized("scores.group.notConsecutive");
    case ScoreDraft::TupletRefusal::Kind::wrongDuration:
        // Leaves the switch for the one refusal that fills in numbers; needed, unit and found are
        // read for this kind alone.
        break;
    }
    return localizedFormat("scores.group.wrongDuration",
                           {refusal.needed, MusicTermNames::noteValueName(refusal.unit),
                            formatCompactDecimal(refusal.found).toStdString()});
}

QString restKeyHelp(const NotatedDuration& figure, const Score& score)
{
    return QString::fromStdString(MusicTermNames::durationName(figure, true)) + QStringLiteral(" \u00B7 ")
           + beats(beatsOf(figure, score));
}

QString groupKeyHelp(const Tuplet& tuplet)
{
    return QString::fromStdString(MusicTermNames::tupletName(tuplet.count(), tuplet.inTimeOf()))
           + QStringLiteral(" \u2014 ")
           + QString::fromStdString(MusicTermNames::tupletExplanation(tuplet.count(), tuplet.inTimeOf()));
}

} // namespace qv::PaletteTexts
