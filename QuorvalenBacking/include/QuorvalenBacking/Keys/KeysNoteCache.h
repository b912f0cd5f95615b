#pragma once

#include "QuorvalenBacking/Core/SampleBounds.h"
#include "QuorvalenBacking/Keys/KeysSource.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace qv {

/// The rendered notes of one synthesised keys voice by cache key, up to a number of bytes: a
/// note that would pass the bound empties the cache first, so that songs of ever new note
/// lengths rendered one after another by one service never hold more than the bound, and a
/// note larger than the whole bound plays without being kept. Guarded, so that a head render
/// and a full render may share the voice; a note is synthesised outside the lock, and the
/// first stored entry of a key wins (every note of a key sounds alike, see `SteppedNote`).
/// Entries are shared, so that a render keeps the note it plays when the cache is emptied
/// meanwhile.
class KeysNoteCache {
public:
    explicit KeysNoteCache(std::size_t maximumBytes = maximumCachedNoteBytes) : maximumBytes_(maximumBytes) {}

    /// The cached note of `key`, else `synthesise()` stored under it; nothing is stored when
    /// the note is silent. [any thread]
    template <typename Synthesise>
    std::shared_ptr<const Stem> noteFor(const std::string& key, Synthesise&& synthesise)
    {
        if (auto found = find(key)) {
            return found;
        }
        std::optional<Stem> note = synthesise();
        if (!note) {
            return nullptr;
        }
        return keep(key, std::make_shared<const Stem>(std::move(*note)));
    }

    std::size_t size() const
    {
        const std::lock_guard lock(lock_);
        return notes_.size();
    }

    /// Bytes of audio the cache holds. [any thread]
    std::size_t bytes() const
    {
        const std::lock_guard lock(lock_);
        return bytes_;
    }

private:
    std::shared_ptr<const Stem> find(const std::string& key) const
    {
        const std::lock_guard lock(lock_);
        const auto found = notes_.find(key);
        return found == notes_.end() ? nullptr : found->second;
    }

    std::shared_ptr<const Stem> keep(const std::string& key, std::shared_ptr<const Stem> note)
    {
        const std::size_t noteBytes = (note->left.size() + note->right.size()) * sizeof(float);
        const std::lock_guard lock(lock_);
        if (const auto found = notes_.find(key); found != notes_.end()) {
            return found->second;
        }
        if (bytes_ + noteBytes > maximumBytes_) {
            notes_.clear();
            bytes_ = 0;
        }
        if (noteBytes > maximumBytes_) {
            return note;
        }
        bytes_ += noteBytes;
        return notes_.emplace(key, std::move(note)).first->second;
    }

    mutable std::mutex lock_;
    std::map<std::string, std::shared_ptr<const Stem>> notes_;
    std::size_t bytes_ = 0;
    std::size_t maximumBytes_;
};

/// The note a cache entry stands for. An entry is keyed by a step of velocity and a step of
/// length; the note is synthesised at the middle of both steps, so that it sounds the same
/// whichever note of the step was asked for first.
struct SteppedNote {
    int velocity = 0;
    double seconds = 0;
    int velocityStep = 0;
    long long lengthStep = 0;

    SteppedNote(int velocity, int velocityWidth, double seconds, double stepsPerSecond)
        : velocityStep(velocity / velocityWidth), lengthStep(static_cast<long long>(stepsPerSecond * seconds))
    {
        this->velocity = std::min(velocityStep * velocityWidth + velocityWidth / 2, 127);
        this->seconds = (static_cast<double>(lengthStep) + (seconds < 0 ? -0.5 : 0.5)) / stepsPerSecond;
    }
};

/// Both channels of a mono note; none for a silent one.
inline std::optional<Stem> monoNote(std::optional<std::vector<float>> samples)
{
    if (!samples) {
        return std::nullopt;
    }
    return Stem{*samples, std::move(*samples)};
}

} // namespace qv
