#include "QuorvalenBacking/Render/DrumStemRenderer.h"

#include "QuorvalenBacking/Samples/DrumKitSource.h"
#include "QuorvalenBacking/Samples/RoomSource.h"

#include <algorithm>
#include <cmath>

namespace qv::BackingRenderer {

namespace {

std::int64_t tickFrame(std::int64_t tick, double secondsPerTick, double sampleRate)
{
    return static_cast<std::int64_t>(std::round(static_cast<double>(tick) * secondsPerTick * sampleRate));
}

// Fades the sample to silence from frame m over the choke fade and drops what follows.
void chokeSample(Stem& sample, std::int64_t m, double fadeSeconds, double sampleRate)
{
    const std::int64_t length = sample.frames();
    if (m >= length)
        return;
    const auto fade = std::max(static_cast<std::int64_t>(std::floor(fadeSeconds * sampleRate)), std::int64_t{1});
    const std::int64_t end = std::min(m + fade, length);
    for (std::int64_t j = m; j < end; ++j) {
        const float g = 1.0f - static_cast<float>(j - m) / static_cast<float>(fade);
        sample.left[static_cast<std::size_t>(j)] *= g;
        sample.right[static_cast<std::size_t>(j)] *= g;
    }
    if (m + fade < length) {
        sample.left.resize(static_cast<std::size_t>(m + fade));
        sample.right.resize(static_cast<std::size_t>(m + fade));
    }
}

} // namespace

Stem renderDrums(std::span<const DrumHit> hits, DrumKitSource& kit, std::int64_t frames, const DrumTone& tone,
                 bool brushes, double secondsPerTick, double sampleRate, const RoomSource* room)
{
    Stem stem = Stem::silence(frames);
    kit.beginRender(brushes);
    for (const DrumHit& hit : hits) {
        if (std::isinf(tone.shell(hit.voice).gain) && tone.shell(hit.voice).gain < 0)
            continue;
        auto sample = kit.processedSample(hit, tone, sampleRate);
        if (!sample)
            continue;
        const std::int64_t start = tickFrame(hit.tick, secondsPerTick, sampleRate);
        if (hit.chokeTick) {
            const std::int64_t cut = tickFrame(*hit.chokeTick, secondsPerTick, sampleRate);
            chokeSample(*sample, std::max<std::int64_t>(cut - start, 0), hit.chokeFade, sampleRate);
        }
        stem.addAt(*sample, start, 1.4f);
    }
    if (tone.room > 0)
        stem = applyRoom(std::move(stem), tone.roomKind, sampleRate, tone.room, room);
    kit.endRender();
    return stem;
}

} // namespace qv::BackingRenderer
