/*
 * Gives the words shown for a dynamic and decides what a click on its key applies.
 */
#include "ScorePickers/DynamicChoices.h"

#include "Shell/Localization/Localizer.h"

namespace qv::DynamicChoices {

std::string_view fullName(Dynamic dynamic)
{
    switch (dynamic) {
    case Dynamic::ppp:
        return "pianississimo";
    case Dynamic::pp:
        return "pianissimo";
    case Dynamic::p:
        return "piano";
    case Dynamic::mp:
        return "mezzo piano";
    case Dynamic::mf:
        return "mezzo forte";
    case Dynamic::f:
        return "forte";
    case Dynamic::ff:
        return "fortissimo";
    case Dynamic::fff:
        return "fortississimo";
    }
    // Reached only by a value outside the eight cases.
    return {};
}

QString helpText(Dynamic dynamic)
{
    return localizedFormat("scores.dynamic.help",
                           {std::string(name(dynamic)), std::string(fullName(dynamic))});
}

std::optional<Dynamic> clicked(const std::optional<Dynamic>& current, Dynamic key)
{
    // An empty current never equals a key: none and pp give pp, while pp and pp give none.
    if (current == key)
        return std::nullopt;
    return key;
}

} // namespace qv::DynamicChoices
