#pragma once

#include "QuorvalenAudio/Pedalboard/ChainStage.h"
#include "QuorvalenAudio/Pedalboard/StageHealth.h"
#include "QuorvalenPlatform/Plugins/PluginInstance.h"

#include <memory>

namespace qv {

// A hosted plug-in as a stage of the chain. It owns the instance, so the instance lives exactly as
// long as the chain box (or the loaded plug-in) keeps the stage. Every run is watched: a plug-in
// judged to misbehave (see StageHealth) no longer runs, the signal passing it by, until the main
// thread, having told the user, rearms it.
class PluginStage final : public ChainStage {
public:
    explicit PluginStage(std::unique_ptr<PluginInstance> instance) : instance_(std::move(instance)) {}

    // [audio thread] QV_REALTIME
    void process(float* buffer, int frames) noexcept override;

    PluginInstance& instance() { return *instance_; }
    StageHealth& health() { return health_; }

private:
    std::unique_ptr<PluginInstance> instance_;
    StageHealth health_;
};

} // namespace qv
