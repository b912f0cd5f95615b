/*
 * Turns keys, note values, rests, tuplets, meter families and bend amounts into display text. Each
 * function builds a translation key from its value and asks the localizer it is given; a missing
 * entry leads to a built-in name or pattern, so the caller gets a string either way. Duration
 * names are composed from the simpler ones, and no state is kept between calls.
 */
#include "Notation/MusicTermNames.h"

#include "Shell/Localization/LocalizedFormat.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Score/Bend.h"
#include "QuorvalenModels/Score/KeySignature.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qv::MusicTermNames {

std::string keyName(std::int64_t fifths, bool isMinor, const Localizer& localizer)
{
    // The tonic's code by fifths from -7, as the "note." keys spell it.
    static constexpr std::array<std::string_view, 15> majorTonics{
        "Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C", "G", "D", "A", "E", "B", "Fs", "Cs"};
    static constexpr std::array<std::string_view, 15> minorTonics{
        "Ab", "Eb", "Bb", "F", "C", "G", "D", "A", "E", "B", "Fs", "Cs", "Gs", "Ds", "As"};
    // Keeps the index within the 15 entries, so 9 fifths are named as 7. Two fifths give index 9:
    // D in major, B in minor.
    const auto limited = std::clamp<std::int64_t>(fifths, -7, 7);
    const auto index = static_cast<std::size_t>(limited + 7);
    const auto tonic =
        localizer.translation("note." + std::string((isMinor ? minorTonics : majorTonics)[index]));
    const auto mode = localizer.translation(isMinor ? "key.minor" : "key.major");
    // Unless both words are translated the whole name falls back, which avoids mixing a translated
    // tonic with an untranslated mode.
    if (!tonic || !mode)
        return KeySignature(limited, isMinor).name();
    return formatLocalized(*mode, {*tonic});
}

std::string noteValueName(RhythmicValue value, const Localizer& localizer)
{
    return localizer.translation("figure." + std::string(typeName(value)))
        .value_or(std::string(fallbackName(value)));
}

std::string restName(RhythmicValue value, const Localizer& localizer)
{
    return localizer.translation("rest." + std::string(typeName(value)))
        .value_or(std::string(fallbackRestName(value)));
}

// Builds from the inside out: the base name is wrapped by the dot pattern, and that result by the
// tuplet pattern, so the tuplet describes the dotted value.
std::string durationName(const NotatedDuration& duration, bool isRest, const Localizer& localizer)
{
    std::string name =
        isRest ? restName(duration.value(), localizer) : noteValueName(duration.value(), localizer);
    if (duration.dots() == 1 || duration.dots() == 2) {
        const std::string key =
            std::string(isRest ? "rest" : "figure") + (duration.dots() == 1 ? ".dotted" : ".doubleDotted");
        // Without a translation the pattern passes the name through unchanged, and the dot goes
        // unmentioned. Dot counts other than 1 and 2 skip this step.
        name = formatLocalized(localizer.translation(key).value_or("%@"), {name});
    }
    if (duration.tuplet()) {
        name = formatLocalized(
            localizer.translation("figure.withTuplet").value_or("%1$@ (%2$@)"),
            {name, tupletName(duration.tuplet()->count(), duration.tuplet()->inTimeOf(), localizer)});
    }
    return name;
}

std::string tupletName(std::int64_t count, std::int64_t inTimeOf, const Localizer& localizer)
{
    // A ratio may have a name of its own, looked up under a key such as "tuplet.3.2"; otherwise
    // the generic pattern spells out the numbers, by default "3 pour 2".
    if (auto own =
            localizer.translation("tuplet." + std::to_string(count) + "." + std::to_string(inTimeOf))) {
        return *own;
    }
    return formatLocalized(localizer.translation("tuplet.generic").value_or("%1$d pour %2$d"),
                           {count, inTimeOf});
}

std::string tupletExplanation(std::int64_t count, std::int64_t inTimeOf, const Localizer& localizer)
{
    // The numbered placeholders let a translation swap the two counts without a change to the
    // argument order here.
    return formatLocalized(
        localizer.translation("tuplet.explanation").value_or("%1$d notes dans le temps de %2$d"),
        {count, inTimeOf});
}

std::string familyName(TimeSignature::Family family, const Localizer& localizer)
{
    return localizer.translation("meter." + std::string(rawValue(family)))
        .value_or(std::string(fallbackName(family)));
}

std::string bendAmountName(std::int64_t quarterTones, const Localizer& localizer)
{
    const std::string text = Bend::amountLabel(quarterTones);
    // Four quarter tones make a whole tone, the bend that guitar notation calls "full". Only that
    // amount is looked up; the others keep their label, which also stands in when the word is
    // missing.
    return quarterTones == 4 ? localizer.translation("notation.bend.full").value_or(text) : text;
}

} // namespace qv::MusicTermNames
