#pragma once

#include "Presets/PresetEngine.h"

#include <memory>

namespace qv {

// The 22 built-in pedal processors with an amplifier setting, a chain order and a list of preset
// plug-ins, not connected to any audio: what presets apply to and capture from while no live
// engine is attached, and in tests. No plug-in is ever loaded, so none is captured.
// [main thread]
class OfflinePresetEngine final : public PresetEngine {
public:
    OfflinePresetEngine();
    ~OfflinePresetEngine() override;

    void resetToDefaults() override;
    AmpControls ampControls() const override { return amp_; }
    void setAmpControls(const AmpControls& controls) override { amp_ = controls; }

    void setEffectEnabled(std::string_view name, bool enabled) override;
    bool isEffectEnabled(std::string_view name) const override;
    DSPEffect* findEffect(std::string_view name) override;

    const std::vector<std::string>& chainOrder() const override { return chainOrder_; }
    void setChainOrder(const std::vector<std::string>& order) override;
    std::vector<std::string> presetChainOrder() const override { return chainOrder_; }

    std::vector<PluginState> pluginStates() override { return {}; }
    void applyPresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                            std::optional<std::vector<std::string>> order) override;
    void storePresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                            std::optional<std::vector<std::string>> order) override;

    // What the engine would reinstall at its next start.
    const std::vector<PluginState>& presetPlugins() const { return presetPlugins_; }
    bool presetPluginsBeforeBuiltIn() const { return presetPluginsBeforeBuiltIn_; }

private:
    struct Processors;
    std::unique_ptr<Processors> processors_;
    AmpControls amp_;
    std::vector<std::string> chainOrder_;
    std::vector<PluginState> presetPlugins_;
    bool presetPluginsBeforeBuiltIn_ = false;
    std::optional<std::vector<std::string>> presetPluginOrder_;
};

} // namespace qv
