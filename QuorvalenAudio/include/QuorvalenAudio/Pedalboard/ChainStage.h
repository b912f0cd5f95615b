#pragma once

namespace qv {

/// A stage of the chain that is not one of the built-in processors: a hosted plug-in. The chain hands
/// it the mono signal in slices of at most `maximumSliceFrames` frames.
class ChainStage {
public:
    static constexpr int maximumSliceFrames = 4096;

    virtual ~ChainStage() = default;

    /// Processes one slice in place; a bypassed or failing stage leaves it as it was. Never allocates,
    /// locks or logs. [audio thread] QV_REALTIME
    virtual void process(float* buffer, int frames) noexcept = 0;
};

} // namespace qv
