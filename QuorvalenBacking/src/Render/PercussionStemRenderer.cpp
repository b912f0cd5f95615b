#include "QuorvalenBacking/Render/PercussionStemRenderer.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Keys/KeysSource.h"
#include "QuorvalenBacking/Samples/PercussionSampleSet.h"
#include "QuorvalenBacking/Samples/RoomSource.h"

#include <algorithm>
#include <cmath>

namespace qv::BackingRenderer {

namespace {

struct PercussionVoicing {
    double offset = 0;
    double pan = 0;
    bool dry = false;
};

PercussionVoicing voicingOf(PercussionInstrument instrument)
{
    switch (instrument) {
    case PercussionInstrument::shaker:
        return {-5, 0.35, false};
    case PercussionInstrument::cabasa:
        return {0, 0.25, false};
    case PercussionInstrument::agogo:
        return {0, -0.3, false};
    case PercussionInstrument::cowbell:
        return {0, 0.2, false};
    case PercussionInstrument::claves:
        return {0, -0.15, false};
    case PercussionInstrument::guiro:
        return {-4, -0.35, false};
    case PercussionInstrument::bongos:
        return {5, -0.2, true};
    case PercussionInstrument::tambourine:
        return {0, -0.3, false};
    case PercussionInstrument::congas:
        return {3, 0.3, true};
    }
    return {};
}

// Adds the note from frame `start` on, levelled by `gain` and panned, reading it in place: it is
// the instrument's cached note, shared by every stroke that plays it.
void addPanned(Stem& bus, const Stem& note, std::int64_t start, double gain, double pan)
{
    const std::int64_t first = std::max<std::int64_t>(start, 0);
    const std::int64_t last = std::min(start + note.frames(), bus.frames());
    for (std::int64_t j = first; j < last; ++j) {
        const auto i = static_cast<std::size_t>(j - start);
        const auto k = static_cast<std::size_t>(j);
        bus.left[k] += 1.0f * static_cast<float>(note.left[i] * gain * (1 - pan));
        bus.right[k] += 1.0f * static_cast<float>(note.right[i] * gain * (1 + pan));
    }
}

} // namespace

Stem renderPercussion(const ArrangedParts& parts, PercussionSampleSet& set, std::int64_t frames,
                      double sampleRate, float wet, const RoomSource* room)
{
    // Each bus is made when its first note arrives: a bus nothing reached stays empty.
    Stem roomBus;
    Stem dryBus;
    const std::lock_guard guard(set.renderLock);
    set.resetCounters();
    for (const PercussionNote& note : parts.percussion) {
        KeysSource* instrument = set.instrument(note.instrument);
        if (instrument == nullptr)
            continue;
        const auto sample =
            instrument->sharedNote(static_cast<int>(note.stroke), note.velocity, 2.0, sampleRate);
        if (!sample)
            continue;
        const PercussionVoicing voicing = voicingOf(note.instrument);
        const double v = std::clamp((note.velocity - 90) * 0.15, -18.0, 2.0);
        const double gain = 0.5 * std::pow(10.0, (note.level + v + voicing.offset) / 20);
        Stem& bus = voicing.dry ? dryBus : roomBus;
        if (bus.empty())
            bus = Stem::silence(frames);
        addPanned(bus, *sample, parts.frameOf(note.tick, sampleRate), gain, voicing.pan);
    }
    // The notes were kept for this render only: they go now, not when the next render starts.
    set.resetCounters();
    if (roomBus.empty())
        return dryBus.empty() ? Stem::silence(frames) : std::move(dryBus);
    Stem out = applyRoom(std::move(roomBus), parts.sound.room, sampleRate, wet, room);
    if (!dryBus.empty())
        out.addAt(dryBus, 0, 1.0f);
    return out;
}

} // namespace qv::BackingRenderer
