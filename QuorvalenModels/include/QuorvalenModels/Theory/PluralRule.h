#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

/// The plural forms of counted messages; the raw value is the case name, which the localisation
/// keys carry as a suffix ("scores.count.few").
enum class PluralCategory { one, few, many, other };

inline constexpr std::array<PluralCategory, 4> allPluralCategories{
    PluralCategory::one, PluralCategory::few, PluralCategory::many, PluralCategory::other};

std::string_view rawValue(PluralCategory category);
/// Exactly "one", "few", "many" or "other"; none otherwise.
std::optional<PluralCategory> pluralCategoryFromRaw(std::string_view text);

/// Which plural category a number takes in a language. Five families have their own rule;
/// every other language follows English. [any thread]
namespace PluralRule {

enum class PluralFamily { noPlural, english, french, eastSlavic, polish };

/// The family of a language code such as "fr", "pt-BR" or "zh-Hans" (only "-" separates).
PluralFamily languageFamily(std::string_view languageCode);
/// The category of a count; a negative count counts as its magnitude.
PluralCategory category(std::int64_t count, std::string_view languageCode);
/// The category of a value that may have a fraction (lengths in beats).
PluralCategory categoryForFraction(double value, std::string_view languageCode);

} // namespace PluralRule

} // namespace qv
