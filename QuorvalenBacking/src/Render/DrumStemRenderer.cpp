/*
 * Mixes every drum hit into one stereo stem, then lays the room over the sum. Each hit asks the
 * kit for a processed sample, has its tick turned into a frame, and is added either whole or cut
 * short by a choke. The kit is shared state: hits in `passed` go to it first without being mixed,
 * and all requests fall between `beginRender` and `endRender`.
 */
#include "QuorvalenBacking/Render/DrumStemRenderer.h"

#include "QuorvalenBacking/Samples/DrumKitSource.h"
#include "QuorvalenBacking/Samples/RoomSource.h"

#include <algorithm>
#include <cmath>

namespace qv::BackingRenderer {

namespace {

// Rounds from the absolute tick, so errors don't add up along the song: tick 480 at 1/960 s per
// tick and 48000 Hz is frame 24000.
std::int64_t tickFrame(std::int64_t tick, double secondsPerTick, double sampleRate)
{
    return static_cast<std::int64_t>(std::round(static_cast<double>(tick) * secondsPerTick * sampleRate));
}

// Adds the sample times `gain` from frame `start` on, faded to silence from its frame `m` over
// the choke fade and cut where the fade ends. The sample is read in place: it is the kit's cached
// one, shared by every hit that plays it.
void addChoked(Stem& stem, const Stem& sample, std::int64_t start, std::int64_t m, double fadeSeconds,
               double sampleRate, float gain)
{
    // At least one frame, since the fade divides by it below.
    const auto fade =
        std::max(static_cast<std::int64_t>(std::floor(fadeSeconds * sampleRate)), std::int64_t{1});
    const std::int64_t length = m >= sample.frames() ? sample.frames() : std::min(m + fade, sample.frames());
    // A start before the stem drops the sample's head: with `start` at -100 the first frame read
    // is 100.
    const std::int64_t first = std::max<std::int64_t>(start, 0);
    const std::int64_t last = std::min(start + length, stem.frames());
    for (std::int64_t j = first; j < last; ++j) {
        const std::int64_t i = j - start;
        float l = sample.left[static_cast<std::size_t>(i)];
        float r = sample.right[static_cast<std::size_t>(i)];
        if (i >= m) {
            // Full gain at frame `m` itself; a fade of 4 frames gives 1, 0.75, 0.5 and 0.25.
            const float g = 1.0f - static_cast<float>(i - m) / static_cast<float>(fade);
            l *= g;
            r *= g;
        }
        stem.left[static_cast<std::size_t>(j)] += gain * l;
        stem.right[static_cast<std::size_t>(j)] += gain * r;
    }
}

} // namespace

Stem renderDrums(std::span<const DrumHit> hits, std::span<const DrumHit> passed, DrumKitSource& kit,
                 std::int64_t frames, const DrumTone& tone, bool brushes, double secondsPerTick,
                 double sampleRate, const RoomSource* room)
{
    // A voice counts as off only at a gain of minus infinity; any finite gain still plays.
    const auto switchedOff = [&tone](const DrumHit& hit) {
        return std::isinf(tone.shell(hit.voice).gain) && tone.shell(hit.voice).gain < 0;
    };
    Stem stem = Stem::silence(frames);
    kit.beginRender(brushes);
    for (const DrumHit& hit : passed) {
        if (!switchedOff(hit))
            kit.passOver(hit);
    }
    for (const DrumHit& hit : hits) {
        if (switchedOff(hit))
            continue;
        const auto sample = kit.processedSample(hit, tone, sampleRate);
        if (!sample)
            continue;
        const std::int64_t start = tickFrame(hit.tick, secondsPerTick, sampleRate);
        if (hit.chokeTick) {
            const std::int64_t cut = tickFrame(*hit.chokeTick, secondsPerTick, sampleRate);
            // A choke tick at or before the hit gives 0, so the fade starts on the sample's first
            // frame.
            addChoked(stem, *sample, start, std::max<std::int64_t>(cut - start, 0), hit.chokeFade, sampleRate,
                      1.4f);
        } else {
            stem.addAt(*sample, start, 1.4f);
        }
    }
    if (tone.room > 0)
        stem = applyRoom(std::move(stem), tone.roomKind, sampleRate, tone.room, room);
    kit.endRender();
    return stem;
}

} // namespace qv::BackingRenderer
