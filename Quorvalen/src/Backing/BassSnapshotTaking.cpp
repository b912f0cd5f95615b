/*
 * Collects the loaded bass recordings key by key into an immutable snapshot that shares their
 * sample data, and gives null instead of an empty snapshot.
 */
#include "Backing/BassSnapshotTaking.h"

#include "Audio/BassSampleLibrary.h"

namespace qv {

std::shared_ptr<const BassSnapshot> takeBassSnapshot(const BassSampleLibrary& library)
{
    if (!library.isLoaded())
        return nullptr;
    auto snapshot = std::make_shared<BassSnapshot>();
    for (int key = BassSnapshot::lowestKey; key <= BassSnapshot::highestKey; ++key) {
        const auto [buffer, ratio] = library.sampleBuffer(key);
        if (!buffer || buffer->channels.empty() || buffer->channels.front().empty())
            continue;
        // One rate serves the whole snapshot: each kept note overwrites it, so the highest kept
        // key decides.
        snapshot->sampleRate = buffer->sampleRate;
        // The library's own recording, kept alive by the snapshot: no second copy.
        snapshot->notes[key] = {std::shared_ptr<const std::vector<float>>(buffer, &buffer->channels.front()),
                                ratio};
    }
    if (snapshot->notes.empty())
        return nullptr;
    return snapshot;
}

} // namespace qv
