#pragma once

#include "Audio/DemoPlayer.h"

#include <optional>
#include <string_view>

namespace qv {

// How one demo button looks and reads, decided from the demo player's state and the
// amplifier's power. [any thread]
struct DemoButtonState {
    bool active = false;  // this loop plays
    bool blocked = false; // the other loop plays: the button is disabled
    double opacity = 1.0;
    std::string_view symbol;   // "pause.fill" or "play.fill"
    std::string_view nameKey;  // "demo.lourd" or "demo.funky"
    std::string_view valueKey; // "a11y.demo.playing" while active, else empty
    std::string_view hintKey;
};

DemoButtonState demoButtonState(DemoPlayer::DemoType type, bool isPowered, bool isPlaying,
                                std::optional<DemoPlayer::DemoType> currentDemo);

// What pressing a demo button does.
enum class DemoButtonAction { showPowerHint, stop, play };

DemoButtonAction demoButtonAction(const DemoButtonState& state, bool isPowered);

} // namespace qv
