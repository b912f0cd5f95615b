#pragma once

#include "QuorvalenModels/Score/GrooveHit.h"
#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class LoadedKit;

// Where drum samples come from: a kit answers one take of a piece, plain or accented.
class DrumSampleSource {
public:
    virtual ~DrumSampleSource() = default;
    // [main thread] Take 0, 1 or 2; none when the kit has no such sample.
    virtual std::optional<SampleBuffer> sample(GroovePiece piece, bool accented, int take) = 0;
};

// The backing engine's drum kit ("tamkit" in its resource folder), opened on the first
// sample asked: every call answers the kit's next variant of the piece, struck at velocity
// 96, or 122 when accented.
class BackingDrumKit final : public DrumSampleSource {
public:
    // None: there is no resource folder, and the kit gives nothing.
    explicit BackingDrumKit(std::optional<std::filesystem::path> backingFolder)
        : folder_(std::move(backingFolder))
    {
    }

    std::optional<SampleBuffer> sample(GroovePiece piece, bool accented, int take) override;

private:
    std::optional<std::filesystem::path> folder_;
    std::shared_ptr<LoadedKit> kit_;
};

// The drum samples of score playback, read once: three takes of every piece, plain and
// accented, as stereo buffers. Successive hits take successive takes, one counter for
// every piece, so repeated hits do not sound mechanically alike. [main thread]
class DrumKit {
public:
    static constexpr int takes = 3;

    // Reads every take from the source; true when at least one sample was read. Stereo
    // buffers: a mono take, or one whose channels differ in length, has its first channel
    // on both sides. A kit that gave nothing is not read again until `clear`, so that a
    // playback without drum sounds does not go back to the disk on every pass.
    bool load(DrumSampleSource& source);
    bool isLoaded() const { return loaded_; }
    void clear();

    // The next take of a piece; null when the kit has none for it.
    SampleBufferPtr nextHit(GroovePiece piece, bool accented);
    std::size_t takeCount(GroovePiece piece, bool accented) const;

    // "snare|true" for an accented snare hit.
    static std::string key(GroovePiece piece, bool accented);

private:
    std::map<std::string, std::vector<SampleBufferPtr>> buffers_;
    std::size_t nextTake_ = 0;
    bool loaded_ = false;
    bool failed_ = false;
};

} // namespace qv
