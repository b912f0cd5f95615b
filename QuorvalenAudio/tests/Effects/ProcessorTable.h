#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qv::test {

/// One processor of the effect module behind a uniform face, so that a property can be checked for
/// every one of them with one table.
class AnyProcessor {
public:
    virtual ~AnyProcessor() = default;
    virtual void prepare(float sampleRate, int maximumBlock) = 0;
    virtual void process(float* buffer, int frameCount, float sampleRate) = 0;
    virtual void reset() = 0;
    virtual void setEnabled(bool enabled) = 0;
    /// Writes the same value into every parameter, as a damaged preset could.
    virtual void setEveryParameter(float value) = 0;
    /// Sets the knobs so that every stage of the processor is on.
    virtual void setLively() = 0;
};

struct ProcessorCase {
    std::string name;
    std::function<std::unique_ptr<AnyProcessor>()> make;
    bool hasEnableFlag = true;
};

// Test listings name a case instead of dumping its bytes.
inline void PrintTo(const ProcessorCase& processorCase, std::ostream* out)
{
    *out << processorCase.name;
}

/// The eight amplifier models, the cabinets, the gain stage, the 22 pedals and the alternative chorus.
const std::vector<ProcessorCase>& allProcessors();

} // namespace qv::test
