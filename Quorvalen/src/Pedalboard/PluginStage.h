#pragma once

#include "QuorvalenAudio/Pedalboard/ChainStage.h"
#include "QuorvalenPlatform/Plugins/PluginInstance.h"

#include <memory>

namespace qv {

// A hosted plug-in as a stage of the chain. It owns the instance, so the instance lives exactly as
// long as the chain box (or the loaded plug-in) keeps the stage.
class PluginStage final : public ChainStage {
public:
    explicit PluginStage(std::unique_ptr<PluginInstance> instance) : instance_(std::move(instance)) {}

    // [audio thread] QV_REALTIME
    void process(float* buffer, int frames) noexcept override { instance_->process(buffer, frames); }

    PluginInstance& instance() { return *instance_; }

private:
    std::unique_ptr<PluginInstance> instance_;
};

} // namespace qv
