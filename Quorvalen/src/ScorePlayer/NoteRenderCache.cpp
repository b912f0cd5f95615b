/*
 * Keeps rendered notes in a list ordered by last use, with a hash index of iterators into it; both
 * must change together, and `frames_` must match the buffers held.
 */
#include "ScorePlayer/NoteRenderCache.h"

#include <algorithm>

namespace qv {

namespace {

std::size_t framesOf(const SampleBuffer& buffer)
{
    // Counted over channels: 1000 stereo frames weigh 2000.
    return buffer.frameCount() * static_cast<std::size_t>(std::max(buffer.channelCount(), 1));
}

} // namespace

SampleBufferPtr NoteRenderCache::find(const VoiceKey& key)
{
    const auto found = index_.find(key);
    if (found == index_.end())
        return nullptr;
    // Splicing moves the node without invalidating the iterator stored in the index.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->second;
}

void NoteRenderCache::insert(const VoiceKey& key, SampleBufferPtr buffer)
{
    if (!buffer)
        return;
    if (const auto found = index_.find(key); found != index_.end()) {
        // The old buffer's weight must come off before its entry is erased.
        frames_ -= framesOf(*found->second->second);
        entries_.erase(found->second);
        index_.erase(found);
    }
    frames_ += framesOf(*buffer);
    entries_.emplace_front(key, std::move(buffer));
    index_[key] = entries_.begin();
    // The newest render always stays, even alone above the bound.
    while (frames_ > maximumFrames_ && entries_.size() > 1) {
        frames_ -= framesOf(*entries_.back().second);
        // The key is read from the last entry, so the index goes first and the entry after it.
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
}

void NoteRenderCache::clear()
{
    entries_.clear();
    index_.clear();
    frames_ = 0;
}

} // namespace qv
