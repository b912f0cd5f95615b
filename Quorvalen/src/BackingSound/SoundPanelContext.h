#pragma once

#include "BackingSound/DrawFlashes.h"

#include "QuorvalenModels/Storage/Uuid.h"

#include <functional>
#include <string>

class QWidget;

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
    // Makes the button that turns the playing song into a score, placed under the bass
    // level knob; none in the song editor, whose copy of the song is not the playing one.
    std::function<QWidget*()> toScoresButton{};
    // Opens the bass-line editor on one of the user's lines; none where no editor can open.
    std::function<void(const Uuid&)> openBassLine{};
    // The last presses of the sections' "another take" buttons, whose lights outlive a rebuild.
    DrawFlashes drawFlashes{};
};

} // namespace qv
