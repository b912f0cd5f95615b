/*
 * Builds a fixed list of styles for tests, each from an id, an optional family, a bass pattern and
 * an optional take. Every entry then passes through withDrumVersion with no version chosen, which
 * settles the drum take. That is why rock can be listed without a take, while blues, which has no
 * versions, has to bring its own.
 */
#pragma once

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Drums/StyleDrumVersion.h"

#include <string>
#include <vector>

namespace qv::test {

/// The fields of the built-in styles that the bass and drum parts read: id, family, bass
/// pattern and the style's own drum take (its first drum version, or its only take).
inline std::vector<BackingStyle> builtInStyleFixtures()
{
    struct Take {
        const char* name;
        std::int64_t bars;
        bool ending;
    };
    const auto style = [](std::string id, std::optional<std::string> family, BassPattern bass,
                          Take take = {}) {
        BackingStyle s;
        s.kind = styleKindNamed(id);
        s.id = std::move(id);
        // The family is stored as a kind, and an empty {} in the list becomes nullopt here.
        s.family = family ? styleKindNamed(*family) : std::nullopt;
        s.bass = bass;
        // The default Take has a null name, which must not be assigned to a string; such a style
        // keeps its default take fields until the next step.
        if (take.name != nullptr) {
            s.take = take.name;
            s.takeBars = take.bars;
            s.takeEnding = take.ending;
        }
        return withDrumVersion(s, std::nullopt);
    };
    using P = BassPattern;
    return {style("rock", {}, P::roots8),
            style("blues", {}, P::boogie, {"Blues120", 16, false}),
            style("funk", {}, P::funk, {"FUNK120", 16, false}),
            style("bossa", {}, P::bossa, {"Bossa160", 16, false}),
            style("jazz", {}, P::walking),
            style("disco", {}, P::roots8, {"disco118", 16, true}),
            style("soul", {}, P::funk),
            style("popBallad", "rock", P::roots8),
            style("neoSoul", "jazz", P::funk),
            style("hipHop", "jazz", P::funk),
            style("punk", "rock", P::roots8),
            style("metal", "rock", P::roots8),
            style("chaCha", "bossa", P::tumbao),
            style("trainBeat", "rock", P::boogie),
            style("reggae", {}, P::reggae),
            style("samba", {}, P::samba, {"samba100", 8, true})};
}

} // namespace qv::test
