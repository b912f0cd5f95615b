#pragma once

#include "PluginPorts.h"
#include "PluginWorker.h"
#include "QuorvalenPlatform/Plugins/PluginInstance.h"
#include "QuorvalenPlatform/Plugins/PluginWorld.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// Everything an instance was given, kept at fixed addresses for its whole life.
struct PluginInstance::Impl {
    struct Control {
        std::string symbol;
        std::uint32_t index = 0;
        float value = 0.0f;
        bool isInput = true;
    };
    struct AtomPort {
        std::vector<std::uint64_t> storage; // 8-byte aligned
        bool isInput = true;
    };

    Impl(std::shared_ptr<PluginWorld> world, const LilvPlugin* plugin, double rate, int frames,
         WorkerMode mode);
    ~Impl();

    std::shared_ptr<PluginWorld> keptWorld;
    PluginWorld& world;
    const LilvPlugin* plugin;
    LilvInstance* instance = nullptr;
    std::string uri;
    std::string name;
    double sampleRate;
    int maximumFrames;
    float sampleRateValue;
    std::int32_t minimumBlock = 1;
    std::int32_t maximumBlock;

    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<float>> outputs;
    std::vector<std::vector<float>> cvBuffers;
    std::vector<Control> controls;
    // Values the main thread asks for, one per control, taken over by the render thread before a run.
    std::unique_ptr<std::atomic<float>[]> requested;
    std::atomic<bool> controlsRequested{false};
    std::vector<PluginControlPort> editableControls;
    std::optional<PluginUiDescription> x11Ui;
    std::vector<AtomPort> atoms;
    int enabledControl = -1; // index into controls
    std::atomic<bool> bypassed{false};
    LV2_URID sequenceType;
    LV2_URID chunkType;
    LV2_URID floatType;

    PluginWorker worker;
    std::array<LV2_Options_Option, 5> options{};
    LV2_State_Map_Path mapPath{};
    LV2_State_Make_Path makePath{};
    std::string stateFolder;
    std::vector<LV2_Feature> featureStorage;
    std::vector<const LV2_Feature*> features; // null-terminated

    std::optional<PluginLoadError> connectPorts();
    void makeFeatures();
    std::optional<PluginLoadError> checkRequiredFeatures() const;
    Control* findControl(const std::string& symbol);
    // [audio thread, or main thread while out of the chain] Copies the requested values to the ports.
    void takeRequestedControls() noexcept;
    void findX11Ui();
    void describeControl(const LilvPort* port, const PortClasses& classes, float minimum, float maximum,
                         float defaultValue);
};

} // namespace qv
