/*
 * Lists the attack and length choices for a given articulation. Each choice carries a complete
 * articulation, so the code that applies it need not know which axis it came from.
 */
#include "ScorePickers/ArticulationChoices.h"

namespace qv::ArticulationChoices {

std::vector<Choice> attacks(const Articulation& current)
{
    std::vector<Choice> choices;
    for (Articulation::Attack attack : Articulation::allAttacks) {
        // The first case of each axis reads as "none", whatever the case is called.
        std::string key = attack == Articulation::Attack::none
                              ? "articulation.attack.none"
                              : "articulation.attack." + std::string(name(attack));
        // With accent and staccato current, the "none" choice carries no attack plus staccato, and
        // the accent choice is the selected one.
        choices.push_back({{attack, current.length}, std::move(key), current.attack == attack});
    }
    return choices;
}

std::vector<Choice> lengths(const Articulation& current)
{
    std::vector<Choice> choices;
    for (Articulation::Length length : Articulation::allLengths) {
        std::string key = length == Articulation::Length::normal
                              ? "articulation.length.none"
                              : "articulation.length." + std::string(name(length));
        choices.push_back({{current.attack, length}, std::move(key), current.length == length});
    }
    return choices;
}

Articulation rowGlyph(const Articulation& current)
{
    return current.isPlain() ? Articulation{Articulation::Attack::accent, Articulation::Length::normal}
                             : current;
}

} // namespace qv::ArticulationChoices
