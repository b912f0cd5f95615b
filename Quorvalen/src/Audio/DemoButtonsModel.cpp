/*
 * Decides, without touching a widget, how a demo button looks and what a press on it does, so that
 * both follow from the same state.
 */
#include "Audio/DemoButtonsModel.h"

namespace qv {

DemoButtonState demoButtonState(DemoPlayer::DemoType type, bool isPowered, bool isPlaying,
                                std::optional<DemoPlayer::DemoType> currentDemo)
{
    DemoButtonState state;
    state.active = isPlaying && currentDemo == type;
    // An empty currentDemo differs from either type, so while something plays without a name both
    // buttons are blocked.
    state.blocked = isPlaying && currentDemo != type;
    // Missing power wins over blocking: a blocked button without power gets 0.4, not 0.5.
    state.opacity = !isPowered ? 0.4 : state.blocked ? 0.5 : 1.0;
    state.symbol = state.active ? "pause.fill" : "play.fill";
    state.nameKey = type == DemoPlayer::DemoType::lourd ? "demo.lourd" : "demo.funky";
    state.valueKey = state.active ? "a11y.demo.playing" : "";
    if (!isPowered)
        state.hintKey = "demo.needs.power";
    else
        state.hintKey = state.active ? "demo.button.hint.playing" : "demo.button.hint.idle";
    return state;
}

DemoButtonAction demoButtonAction(const DemoButtonState& state, bool isPowered)
{
    // Power is checked first, so even the active loop's button shows the hint when power is off.
    if (!isPowered)
        return DemoButtonAction::showPowerHint;
    return state.active ? DemoButtonAction::stop : DemoButtonAction::play;
}

} // namespace qv
