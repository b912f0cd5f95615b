#pragma once

#include "ScorePlayer/NoteSound.h"

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace qv {

// Rendered notes by their key, so that repeated notes and loop passes render once. The
// cache holds at most `maximumFrames` frames (over all channels); beyond that the renders
// used longest ago are dropped, so a long session of varied scores cannot grow it without
// end. A dropped buffer that is still scheduled stays alive with its voice. [main thread]
class NoteRenderCache {
public:
    static constexpr std::size_t defaultMaximumFrames = 8 * 1024 * 1024; // 32 MB of floats

    explicit NoteRenderCache(std::size_t maximumFrames = defaultMaximumFrames) : maximumFrames_(maximumFrames)
    {
    }

    // The cached render, which becomes the most recently used; null when there is none.
    SampleBufferPtr find(const VoiceKey& key);
    void insert(const VoiceKey& key, SampleBufferPtr buffer);
    void clear();

    std::size_t size() const { return entries_.size(); }
    std::size_t frames() const { return frames_; }

private:
    using Entry = std::pair<VoiceKey, SampleBufferPtr>;

    std::size_t maximumFrames_;
    std::size_t frames_ = 0;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<VoiceKey, std::list<Entry>::iterator, VoiceKeyHash> index_;
};

} // namespace qv
