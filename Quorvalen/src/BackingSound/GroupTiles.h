#pragma once

#include "QuorvalenBacking/Core/StemGroup.h"

#include <array>
#include <string>

namespace qv {

class BackingSession;

// The seven instrument groups of the simple sound view, worked out from the session at every
// refresh: whether each plays, whether sections say otherwise somewhere, whether its sound
// differs from the standard one, and whether the style offers it at all.
struct GroupTile {
    BackingRenderer::Group group = BackingRenderer::Group::drums;
    std::string icon;
    // Localisation key of the group's name.
    std::string nameKey;
    bool on = false;
    bool bySection = false;
    bool customised = false;
    bool available = true;
};

// Drums, percussion, keys, guitar, bass, strings, brass: the order the tiles are shown in.
std::array<GroupTile, 7> groupTiles(const BackingSession& session);

// The session's sound differs from the standard one in more than its drum play.
bool soundIsModified(const BackingSession& session);

} // namespace qv
