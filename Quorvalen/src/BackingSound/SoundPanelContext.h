#pragma once

#include <string>

namespace qv {

class BackingSession;

// Where a sound panel is shown: inside the track screen, in its own window, or in the song
// editor's sound pane.
enum class SoundPanelPresentation { inlined, window, editor };

// What every tab of one sound panel is built from.
struct SoundPanelContext {
    BackingSession& session;
    SoundPanelPresentation presentation = SoundPanelPresentation::inlined;
    std::string tuningID = "standard";
};

} // namespace qv
