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
        snapshot->sampleRate = buffer->sampleRate;
        snapshot->notes[key] = {buffer->channels.front(), ratio};
    }
    if (snapshot->notes.empty())
        return nullptr;
    return snapshot;
}

} // namespace qv
