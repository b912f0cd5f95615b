#pragma once

#include "QuorvalenBacking/Chart/PlayedBar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// The kind of section a bar belongs to, as the part writers hear it.
enum class SectionRole { verse, chorus, bridge };

/// The role of a section from its name's first word ("Verse", "Refrain", "Pont" …); other
/// names play as a verse in a soft section and as a chorus otherwise. "B" is a bridge only in
/// songs whose sections are letters. [any thread]
SectionRole sectionRoleFromName(const std::optional<std::string>& name, SectionEnergy energy,
                                bool letterSections);

/// Where a played bar sits in the song's form.
struct SectionPlace {
    SectionRole role = SectionRole::verse;
    /// The bar's index inside its section.
    std::int64_t bar = 0;
    /// The next bar opens a section and is played.
    bool leadsOn = false;
    /// The bar ends a phrase and the next bar is played.
    bool turn = false;
    bool last = false;

    bool operator==(const SectionPlace&) const = default;

    /// One place per bar for the bars both lists describe. `sections` are the arranged bars'
    /// section labels, `phraseEnds` marks the bars that end a phrase. [any thread]
    static std::vector<SectionPlace> analyze(const std::vector<std::optional<std::string>>& sections,
                                             const std::vector<PlayedBar>& bars,
                                             const std::vector<bool>& phraseEnds, bool letterSections);
};

} // namespace qv
