/*
 * Turns model values, counts and numbers into the text the screens show. A name is looked up under
 * a key built from the value and falls back to the value's own text, so a missing translation
 * still shows something readable. Counted messages choose a plural variant first, then go through
 * `formatLocalized` with the count in front. The plural rule and the decimal mark both start from
 * `preferredLanguageCode`.
 */
#include "Shell/Localization/LocalizedNames.h"

#include "Shell/Localization/NoteNaming.h"

#include <QLocale>

#include <fmt/format.h>

#include <cmath>

namespace qv {

namespace {

std::string displayModeKey(DisplayMode mode)
{
    switch (mode) {
    case DisplayMode::notes:
        return "displaymode.notes";
    case DisplayMode::intervals:
        return "displaymode.intervals";
    case DisplayMode::diatonicDegrees:
        break;
    }
    // Reached by the `break` of diatonicDegrees. Without a `default` in the switch, the compiler
    // can still warn when a new mode has no case.
    return "displaymode.diatonicDegrees";
}

} // namespace

std::string localizedName(ScaleCategory category, const Localizer& localizer)
{
    return localizer.translation("category." + std::string(rawValue(category)))
        .value_or(std::string(displayName(category)));
}

std::string localizedName(const Tuning& tuning, const Localizer& localizer)
{
    const auto translated = localizer.translation("tuning." + tuning.id);
    if (!translated)
        return tuning.name;
    // The names run from the highest string down, so `back()` is the lowest: G, D, A, E gives the
    // row "EADG" and "E".
    const std::vector<std::string> strings = NoteNaming::tuningStringNames(tuning);
    return formatLocalized(*translated,
                           {NoteNaming::stringRow(tuning), strings.empty() ? std::string() : strings.back()});
}

std::string localizedName(DisplayMode mode, const Localizer& localizer)
{
    return localizer.translation(displayModeKey(mode)).value_or(std::string(rawValue(mode)));
}

std::string localizedDescription(AmpModel model, const Localizer& localizer)
{
    return localizer.translation(descriptionKey(model)).value_or(std::string(defaultDescription(model)));
}

std::optional<std::string> localizedPluralVariant(PluralCategory category, std::string_view key,
                                                  const Localizer& localizer)
{
    return localizer.translation(std::string(key) + "." + std::string(rawValue(category)));
}

std::string preferredLanguageCode(const Localizer& localizer)
{
    return localizer.languageCode().empty() ? std::string("en") : localizer.languageCode();
}

std::string localizedCount(std::string_view key, std::int64_t count, const Localizer& localizer)
{
    return localizedCount(key, count, {}, localizer);
}

std::string localizedCount(std::string_view key, std::int64_t count, const std::vector<FormatArgument>& more,
                           const Localizer& localizer)
{
    const PluralCategory category = PluralRule::category(count, preferredLanguageCode(localizer));
    // `value_or` evaluates its argument even when it isn't needed, so all three lookups run on
    // every call; the last returns the key itself at worst.
    const std::string format =
        localizedPluralVariant(category, key, localizer)
            .value_or(
                localizedPluralVariant(PluralCategory::other, key, localizer).value_or(localizer.text(key)));
    // The count must come first: in a positional format it is argument 1 and `more` starts at 2.
    std::vector<FormatArgument> arguments{count};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return formatLocalized(format, arguments);
}

QString decimalMark(const Localizer& localizer)
{
    const QString mark = QLocale(QString::fromStdString(preferredLanguageCode(localizer))).decimalPoint();
    return mark.isEmpty() ? QStringLiteral(".") : mark;
}

QString decimalText(double value, int decimals, const Localizer& localizer)
{
    const double scale = std::pow(10.0, decimals);
    // Rounded before printing because fmt would settle an exact tie to the even digit: 0.25 with
    // one decimal goes 2.5, 3, "0.3" instead of "0.2".
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        rounded = 0;
    QString text = QString::fromStdString(fmt::format("{:.{}f}", rounded, decimals));
    return text.replace(QLatin1Char('.'), decimalMark(localizer));
}

} // namespace qv
