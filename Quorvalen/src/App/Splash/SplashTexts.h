#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The splash screen's own texts in 15 languages, independent of the
// localisation tables.
struct SplashTexts {
    std::string loadingWord;
    std::string loadingSentence; // the spoken label
    std::string tagline;
};

// The splash language: the first of the user's languages when there is one,
// else the application's language, else the locale's name; then "es-419",
// "pt-BR", "zh-Hans" and "zh-Hant" are kept as prefixes and other codes lose
// everything from their first "-" ("en-GB" gives "en", "fr_FR" stays "fr_FR").
std::string splashLanguage(const std::vector<std::string>& userLanguages,
                           const std::string& applicationLanguage, const std::string& localeName);

// The texts of a language, else English, else French.
SplashTexts splashTexts(std::string_view language);

} // namespace qv
