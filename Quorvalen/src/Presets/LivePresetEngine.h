#pragma once

#include "Presets/PresetEngine.h"

namespace qv {

class PedalboardEngine;

// The presets' view of the amplifier engine that plays: what a preset applies is heard, and what is
// captured is what plays. [main thread]
class LivePresetEngine final : public PresetEngine {
public:
    explicit LivePresetEngine(PedalboardEngine& engine) : engine_(engine) {}

    void resetToDefaults() override;
    AmpControls ampControls() const override;
    void setAmpControls(const AmpControls& controls) override;

    void setEffectEnabled(std::string_view name, bool enabled) override;
    bool isEffectEnabled(std::string_view name) const override;
    EffectRack& rack() override;

    const std::vector<std::string>& chainOrder() const override;
    void setChainOrder(const std::vector<std::string>& order) override;
    std::vector<std::string> presetChainOrder() const override;

    std::vector<PluginState> pluginStates() override;
    void applyPresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                            std::optional<std::vector<std::string>> order) override;
    void storePresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                            std::optional<std::vector<std::string>> order) override;

private:
    PedalboardEngine& engine_;
};

} // namespace qv
