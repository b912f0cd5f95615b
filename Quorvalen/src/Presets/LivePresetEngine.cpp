/*
 * Passes each call of the preset interface on to the engine it refers to and keeps no state of its
 * own. Only the amplifier controls change their type on the way, between AmpControls and the
 * engine's settings.
 */
#include "Presets/LivePresetEngine.h"

#include "Pedalboard/PedalboardEngine.h"

namespace qv {

void LivePresetEngine::resetToDefaults()
{
    engine_.resetToDefaults();
}

AmpControls LivePresetEngine::ampControls() const
{
    const PedalboardEngine::AmpSettings& amp = engine_.amp();
    // Filled by position: a change to the order of fields in AmpControls must be followed here.
    return {amp.model, amp.gain,   amp.bass,  amp.mid,        amp.treble,
            amp.drive, amp.master, amp.blend, amp.cabEnabled, amp.cabType};
}

void LivePresetEngine::setAmpControls(const AmpControls& controls)
{
    // The same ten values in the same order as in ampControls(), so controls that are read and set
    // again come back unchanged.
    engine_.setAmp({controls.model, controls.gain, controls.bass, controls.mid, controls.treble,
                    controls.drive, controls.master, controls.blend, controls.cabEnabled, controls.cabType});
}

void LivePresetEngine::setEffectEnabled(std::string_view name, bool enabled)
{
    engine_.setEffectEnabled(name, enabled);
}

bool LivePresetEngine::isEffectEnabled(std::string_view name) const
{
    return engine_.isEffectEnabled(name);
}

EffectRack& LivePresetEngine::rack()
{
    // The rack is handed out by reference, so what applyEffectParameters writes reaches the
    // engine's own processors.
    return engine_.rack();
}

const std::vector<std::string>& LivePresetEngine::chainOrder() const
{
    // A reference, not a snapshot: a caller that needs the old order after a change has to copy it
    // first.
    return engine_.chainOrder();
}

void LivePresetEngine::setChainOrder(const std::vector<std::string>& order)
{
    engine_.setChainOrder(order);
}

std::vector<std::string> LivePresetEngine::presetChainOrder() const
{
    return engine_.presetChainOrder();
}

std::vector<PluginState> LivePresetEngine::pluginStates()
{
    return engine_.pluginStates();
}

void LivePresetEngine::applyPresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                                          std::optional<std::vector<std::string>> order)
{
    engine_.applyPresetPlugins(std::move(plugins), beforeBuiltIn, std::move(order));
}

void LivePresetEngine::storePresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                                          std::optional<std::vector<std::string>> order)
{
    engine_.storePresetPlugins(std::move(plugins), beforeBuiltIn, std::move(order));
}

} // namespace qv
