#pragma once

#include "QuorvalenModels/Effects/AmpModel.h"
#include "QuorvalenModels/Effects/CabType.h"
#include "QuorvalenModels/Effects/Preset.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class EffectRack;

// The amplifier's tone as presets see it: model, seven knob positions and the cabinet.
struct AmpControls {
    AmpModel model = AmpModel::svt;
    float gain = 0.5f, bass = 0.5f, mid = 0.5f, treble = 0.5f, drive = 0.3f, master = 0.7f, blend = 0.5f;
    bool cabEnabled = true;
    CabType cabType = CabType::bass4x10;
};

// What the presets need of the amplifier engine: its reset, amplifier and cabinet, the built-in
// pedals by name, the chain order and the plug-ins. The presets reach the engine only through
// this.
// [main thread] for every function.
class PresetEngine {
public:
    virtual ~PresetEngine() = default;

    // Every pedal off, then the compressor and the EQ on; amplifier and cabinet to their defaults.
    virtual void resetToDefaults() = 0;
    virtual AmpControls ampControls() const = 0;
    virtual void setAmpControls(const AmpControls& controls) = 0;

    virtual void setEffectEnabled(std::string_view name, bool enabled) = 0;
    virtual bool isEffectEnabled(std::string_view name) const = 0;
    // The processors of the built-in pedals that presets write into and read from.
    virtual EffectRack& rack() = 0;

    virtual const std::vector<std::string>& chainOrder() const = 0;
    virtual void setChainOrder(const std::vector<std::string>& order) = 0;
    // The chain order with plug-in tokens as positions among the loaded plug-ins.
    virtual std::vector<std::string> presetChainOrder() const = 0;

    // The loaded plug-ins, their state included.
    virtual std::vector<PluginState> pluginStates() = 0;
    // Installs a preset's plug-ins now when running, else at the next start.
    virtual void applyPresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                                    std::optional<std::vector<std::string>> order) = 0;
    // Only remembers the plug-ins the engine reinstalls at its next start.
    virtual void storePresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                                    std::optional<std::vector<std::string>> order) = 0;
};

} // namespace qv
