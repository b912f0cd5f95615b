#pragma once

#include "QuorvalenBacking/Keys/KeysSource.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace qv {

/// The rendered notes of one synthesised keys voice by cache key. Guarded, so that a head
/// render and a full render may share the voice; a note is synthesised outside the lock, and
/// the first stored entry of a key wins (every note of a key sounds alike, see `SteppedNote`).
class KeysNoteCache {
public:
    /// The cached note of `key`, else `synthesise()` stored under it; nothing is stored when
    /// the note is silent. [any thread]
    template <typename Synthesise>
    std::optional<Stem> noteFor(const std::string& key, Synthesise&& synthesise)
    {
        {
            const std::lock_guard lock(lock_);
            if (const auto found = notes_.find(key); found != notes_.end()) {
                return found->second;
            }
        }
        std::optional<Stem> note = synthesise();
        if (!note) {
            return std::nullopt;
        }
        const std::lock_guard lock(lock_);
        return notes_.try_emplace(key, std::move(*note)).first->second;
    }

    std::size_t size() const
    {
        const std::lock_guard lock(lock_);
        return notes_.size();
    }

private:
    mutable std::mutex lock_;
    std::map<std::string, Stem> notes_;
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
        : velocityStep(velocity / velocityWidth),
          lengthStep(static_cast<long long>(stepsPerSecond * seconds))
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
