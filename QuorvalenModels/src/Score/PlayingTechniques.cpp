/*
 * Edits sets of playing techniques and stores them as JSON arrays of names. Slap and pop exclude
 * each other, as do the two kinds of harmonic, and the rule is applied both when a technique is
 * switched on and when a set is read. The two places settle a conflict differently: setting
 * favours the newcomer, reading a fixed member of the pair.
 */
#include "QuorvalenModels/Score/PlayingTechniques.h"

#include "QuorvalenModels/Storage/JsonFields.h"

namespace qv {

const std::array<PlayingTechniques, 7>& PlayingTechniques::all()
{
    static const std::array<PlayingTechniques, 7> members{
        vibrato, harmonic, artificialHarmonic, ghost, palmMute, slap, pop};
    return members;
}

PlayingTechniques PlayingTechniques::setting(PlayingTechniques member, bool on) const
{
    if (!on) {
        return intersects(member) ? removing(member) : *this;
    }
    // Rivals are taken out of the old set before member joins it, so setting slap on pop and ghost
    // leaves slap and ghost.
    PlayingTechniques rest = *this;
    if (member.intersects(slap)) {
        rest = rest.removing(pop);
    }
    if (member.intersects(pop)) {
        rest = rest.removing(slap);
    }
    if (member.intersects(harmonic)) {
        rest = rest.removing(artificialHarmonic);
    }
    if (member.intersects(artificialHarmonic)) {
        rest = rest.removing(harmonic);
    }
    return member | rest;
}

std::optional<std::string_view> name(PlayingTechniques member)
{
    struct Named {
        PlayingTechniques member;
        std::string_view name;
    };
    // Must name every member of all(), because toJson and the reader dereference name(member)
    // unchecked. The order written to JSON comes from all(), not from here.
    static constexpr Named names[] = {
        {PlayingTechniques::vibrato, "vibrato"},
        {PlayingTechniques::harmonic, "harmonic"},
        {PlayingTechniques::ghost, "ghost"},
        {PlayingTechniques::palmMute, "palmMute"},
        {PlayingTechniques::slap, "slap"},
        {PlayingTechniques::pop, "pop"},
        {PlayingTechniques::artificialHarmonic, "artificialHarmonic"},
    };
    for (const Named& named : names) {
        // Compares whole values, so a set of several techniques has no name.
        if (named.member == member) {
            return named.name;
        }
    }
    return std::nullopt;
}

nlohmann::json toJson(PlayingTechniques techniques)
{
    nlohmann::json names = nlohmann::json::array();
    for (PlayingTechniques member : PlayingTechniques::all()) {
        if (techniques.contains(member)) {
            names.push_back(*name(member));
        }
    }
    return names;
}

PlayingTechniques playingTechniquesFromJson(const nlohmann::json& value)
{
    const auto& names = jsonfields::toArray(value, "techniques");
    PlayingTechniques techniques;
    for (const auto& element : names) {
        const std::string& text = jsonfields::toString(element, "techniques");
        // A name that matches no member is skipped without an error, so the other techniques still
        // load.
        for (PlayingTechniques member : PlayingTechniques::all()) {
            if (*name(member) == text) {
                techniques = techniques | member;
            }
        }
    }
    // Stored names may conflict; slap and harmonic stay whatever their order in the array.
    if (techniques.contains(PlayingTechniques::slap | PlayingTechniques::pop)) {
        techniques = techniques.removing(PlayingTechniques::pop);
    }
    if (techniques.contains(PlayingTechniques::harmonic | PlayingTechniques::artificialHarmonic)) {
        techniques = techniques.removing(PlayingTechniques::artificialHarmonic);
    }
    return techniques;
}

} // namespace qv
