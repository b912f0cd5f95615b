/*
 * Implements PresetEngine in memory, so that preset code can be tested without a running engine.
 * Values that are set go into the rack, the amplifier controls and the chain order, and the
 * getters read them back from there. Plug-ins handed over are just kept in public members for a
 * test to inspect.
 */
#pragma once

#include "Presets/PresetEngine.h"

#include "QuorvalenAudio/Pedalboard/EffectRack.h"
#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <algorithm>

namespace qv::test {

// A rack of pedal processors with an amplifier setting, a chain order and a list of preset
// plug-ins, connected to no audio. No plug-in is ever loaded, so none is captured.
class OfflinePresetEngine final : public PresetEngine {
public:
    // Turns everything off first, so the result does not depend on what was on before. The chain
    // order and the kept plug-ins are left alone.
    void resetToDefaults() override
    {
        for (DSPEffect* effect : rack_.allEffects())
            effect->isEnabled = false;
        rack_.compressor.isEnabled = true;
        rack_.eq.isEnabled = true;
        amp_ = AmpControls{};
    }
    AmpControls ampControls() const override { return amp_; }
    void setAmpControls(const AmpControls& controls) override { amp_ = controls; }

    // A name the rack does not know is ignored.
    void setEffectEnabled(std::string_view name, bool enabled) override
    {
        if (DSPEffect* effect = rack_.findEffect(name))
            effect->isEnabled = enabled;
    }
    // The position of the name in pedalNames is used as the index into allEffects(), so both must
    // list the pedals in the same order. An unknown name reads as off.
    bool isEffectEnabled(std::string_view name) const override
    {
        const auto& names = EffectRack::pedalNames;
        const auto found = std::find(names.begin(), names.end(), name);
        return found != names.end() && rack_.allEffects()[std::size_t(found - names.begin())]->isEnabled;
    }
    EffectRack& rack() override { return rack_; }

    const std::vector<std::string>& chainOrder() const override { return chainOrder_; }
    void setChainOrder(const std::vector<std::string>& order) override
    {
        // The normalized order is kept, so chainOrder() can differ from what was passed in.
        chainOrder_ = PedalChain::normalizedOrder(order);
    }
    std::vector<std::string> presetChainOrder() const override { return chainOrder_; }

    std::vector<PluginState> pluginStates() override { return {}; }
    void applyPresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                            std::optional<std::vector<std::string>> order) override
    {
        storePresetPlugins(std::move(plugins), beforeBuiltIn, std::move(order));
    }
    // The order argument is dropped, so chainOrder_ stays as it was.
    void storePresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                            std::optional<std::vector<std::string>>) override
    {
        presetPlugins = std::move(plugins);
        presetPluginsBeforeBuiltIn = beforeBuiltIn;
    }

    // What the engine would reinstall at its next start.
    std::vector<PluginState> presetPlugins;
    bool presetPluginsBeforeBuiltIn = false;

private:
    EffectRack rack_;
    AmpControls amp_;
    std::vector<std::string> chainOrder_ = PedalChain::defaultOrderList();
};

} // namespace qv::test
