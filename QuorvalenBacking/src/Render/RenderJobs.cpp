/*
 * Renders the stems of the instrument groups, one job to a group, on the calling thread and its
 * helpers. renderGroupJobs fills a JobContext that the jobs share and only read, and every job but
 * the bass asks throughCache for its stem under a key of the inputs that shape it. runJobs returns
 * only after its threads have joined, so the jobs may hold references to its caller's locals. No
 * two jobs write the same slot or the same field of the result, which is why none of them locks.
 * An input that changes a renderer's sound has to enter that job's key as well, or a stem made
 * with the old value comes back.
 */
#include "QuorvalenBacking/Render/RenderJobs.h"

#include "QuorvalenBacking/Bass/StemDrive.h"
#include "QuorvalenBacking/Core/FreedMemory.h"
#include "QuorvalenBacking/Keys/KeysSource.h"
#include "QuorvalenBacking/Render/BackingMix.h"
#include "QuorvalenBacking/Render/BrassStemRenderer.h"
#include "QuorvalenBacking/Render/DrumStemRenderer.h"
#include "QuorvalenBacking/Render/GuitarStemRenderer.h"
#include "QuorvalenBacking/Render/KeysStemRenderer.h"
#include "QuorvalenBacking/Render/PercussionStemRenderer.h"
#include "QuorvalenBacking/Render/StemCache.h"
#include "QuorvalenBacking/Render/StringsStemRenderer.h"
#include "QuorvalenBacking/Samples/LoadedGuitar.h"
#include "QuorvalenBacking/Samples/RoomSource.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace qv::BackingRenderer {

// Blocks until the threads have stopped. Jobs start in list order but may finish in any order, so
// none may rely on an earlier one being done.
void runJobs(std::vector<std::function<void()>>& jobs, int threads)
{
    std::atomic<std::size_t> next{0};
    // A job that throws on a helper thread would end the process: the first exception is kept
    // and thrown again on the calling thread once every thread has stopped, and the jobs not
    // yet started are skipped.
    std::mutex failedMutex;
    std::exception_ptr failed;
    const auto work = [&] {
        // The atomic increment hands each index to one thread only, so `jobs` itself needs no lock
        // while it is read.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
                // What the job freed (its notes, files and working buffers) goes back now, not
                // once the whole render ends: the jobs still running would otherwise add their
                // stems to memory that no longer holds anything.
                returnFreedMemory();
            } catch (...) {
                const std::lock_guard lock(failedMutex);
                if (!failed)
                    failed = std::current_exception();
                // Every index drawn from here on is past the end, so the loops stop; jobs already
                // running still finish.
                next = jobs.size();
            }
        }
    };
    {
        // The helpers join when this block closes. Only then is `failed` read below, which is why
        // that read takes no lock.
        std::vector<std::jthread> helpers;
        // The calling thread works too: 4 threads and seven jobs start three helpers, while a
        // count of 1, 0 or less starts none and the jobs run here one after another.
        const auto extra =
            std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1) - 1), jobs.size());
        for (std::size_t t = 0; t < extra; ++t)
            helpers.emplace_back(work);
        work();
    }
    if (failed)
        std::rethrow_exception(failed);
}

namespace {

// Looks the key up, or renders and stores the stem; the cache is never locked while rendering.
// The stem is shared with the cache, not copied.
template <typename Render>
std::shared_ptr<const Stem> throughCache(StemCache* cache, const std::string& name, const StemCache::Key& key,
                                         Render render)
{
    if (cache != nullptr) {
        // A hit skips `render` altogether, so anything else its closure would have set stays as it
        // was.
        if (auto stored = cache->lookup(name, key))
            return stored;
    }
    auto stem = std::make_shared<const Stem>(render());
    if (cache != nullptr)
        cache->store(name, key, stem);
    return stem;
}

// Holds `parts` and `sources` by reference, so it must not outlive the renderGroupJobs call that
// made it. `common` is the part of the cache key that the groups share.
struct JobContext {
    const ArrangedParts& parts;
    const RenderSources& sources;
    StemCache::Common common;
    StemCache* cache;
};

// Renders the drums that are heard and, when these have piece levels or the parts bring reference
// hits, a second stem to measure them against. Without either, the boost and the reference in
// `out` are left untouched.
void drumsJob(const JobContext& c, std::shared_ptr<const Stem>& drums, GroupStems& out)
{
    const ArrangedParts& parts = c.parts;
    const DrumTone base = DrumTone::forStyle(parts.style);
    const DrumTone tone = applying(base, parts.sound);
    const auto renderHits = [&](const std::vector<DrumHit>& hits, const std::vector<DrumHit>& passed,
                                const DrumTone& t) {
        return renderDrums(hits, passed, *c.sources.kit, c.common.frames, t, parts.style.brushes,
                           c.common.secondsPerTick, c.common.sampleRate, c.sources.room);
    };
    drums = throughCache(c.cache, "drums",
                         StemCache::DrumsKey{c.common, c.sources.kit, parts.drums, tone, parts.drumsPassed},
                         [&] { return renderHits(parts.drums, parts.drumsPassed, tone); });
    const bool levels = parts.sound.hasPieceLevels();
    if (!levels && !parts.referenceDrums)
        return;
    // The reference undoes both differences at once: it plays the reference hits if there are any,
    // and drops the piece levels if some are set.
    const std::vector<DrumHit>& hits = parts.referenceDrums ? *parts.referenceDrums : parts.drums;
    const DrumTone referenceTone = levels ? applying(base, parts.sound.withoutPieceLevels()) : tone;
    auto reference = throughCache(c.cache, "drumsReference",
                                  StemCache::DrumsKey{c.common, c.sources.kit, hits, referenceTone},
                                  [&] { return renderHits(hits, {}, referenceTone); });
    const double main = BackingMix::loudness(drums->left, drums->right, c.common.sampleRate);
    const double ref = BackingMix::loudness(reference->left, reference->right, c.common.sampleRate);
    // The ratio of the two loudnesses: 0.12 heard against 0.10 for the reference gives 1.2.
    // groupGains divides the drums' level by such a boost, so the other groups are matched to 0.10
    // and do not follow the piece levels. A silent stem on either side gives 1, which also avoids
    // dividing by zero.
    out.drumsBoost = main > 0 && ref > 0 ? main / ref : 1.0;
    out.drumsReference = StemView(reference, 0, reference->frames());
}

void keysJob(const JobContext& c, std::shared_ptr<const Stem>& out)
{
    const ArrangedParts& parts = c.parts;
    // Goes into the key only; renderKeys is handed the room scale instead. A scale of 22 leaves
    // the send as it is, and 11 halves it.
    const auto wet = static_cast<float>(parts.sound.roomSend(parts.sound.keysRoom) * c.common.room / 22);
    const StemCache::KeysKey key{c.common,           c.sources.keys,         parts.comping,
                                 parts.countInNotes, parts.fastLeslie,       parts.sliceTick,
                                 parts.tempo,        parts.sound.keysBright, wet};
    out = throughCache(c.cache, "keys", key, [&] {
        return renderKeys(parts, *c.sources.keys, c.common.frames, c.common.sampleRate, c.common.room,
                          c.sources.room);
    });
}

// `peaks` is filled only when the guitar is really rendered; after a cache hit it keeps the value
// it came with.
void guitarJob(const JobContext& c, std::shared_ptr<const Stem>& out, std::optional<GuitarPeaks>& peaks)
{
    const ArrangedParts& parts = c.parts;
    const auto wet = static_cast<float>(parts.sound.roomSend(parts.sound.guitarRoom));
    const StemCache::GuitarKey key{c.common,
                                   c.sources.guitar,
                                   parts.guitar,
                                   parts.guitarDrive,
                                   parts.driveSwitches,
                                   parts.sound.guitarTone,
                                   parts.sound.guitarSpread,
                                   parts.sound.guitarBright,
                                   wet,
                                   parts.guitarPassed,
                                   parts.sliceTick,
                                   c.sources.guitarPeaks != nullptr ? std::optional(*c.sources.guitarPeaks)
                                                                    : std::nullopt};
    out = throughCache(c.cache, "guitar", key, [&] {
        GuitarPeaks measured;
        Stem stem = renderGuitar(parts, *c.sources.guitar, c.common.frames, c.common.sampleRate, wet,
                                 c.sources.room, guitarEffectBlock, c.sources.guitarPeaks, &measured);
        peaks = std::move(measured);
        return stem;
    });
    // Runs after a hit as well as after a render, but not when the render throws.
    c.sources.guitar->releaseFiles();
}

void percussionJob(const JobContext& c, std::shared_ptr<const Stem>& out)
{
    const ArrangedParts& parts = c.parts;
    // The percussion follows the drums' room send: the one set in the sound, else the one of the
    // style's drum tone.
    const double send =
        parts.sound.drumsRoom.value_or(static_cast<double>(DrumTone::forStyle(parts.style).room));
    const auto wet = static_cast<float>(parts.sound.roomSend(send));
    const StemCache::PercussionKey key{c.common, c.sources.percussion, parts.percussion, wet};
    out = throughCache(c.cache, "percussion", key, [&] {
        return renderPercussion(parts, *c.sources.percussion, c.common.frames, c.common.sampleRate, wet,
                                c.sources.room);
    });
}

void stringsJob(const JobContext& c, std::shared_ptr<const Stem>& out)
{
    const ArrangedParts& parts = c.parts;
    // A fixed send of 28, scaled like the keys' send: if roomSend gives 28, a room scale of 11
    // makes it 14.
    const auto wet = static_cast<float>(c.common.room * parts.sound.roomSend(28) / 22);
    const StemCache::StringsKey key{c.common, c.sources.strings, parts.strings, wet};
    out = throughCache(c.cache, "strings", key, [&] {
        return renderStrings(parts, *c.sources.strings, c.common.frames, c.common.sampleRate, wet,
                             c.sources.room);
    });
}

void brassJob(const JobContext& c, std::shared_ptr<const Stem>& out)
{
    const ArrangedParts& parts = c.parts;
    // The brass has two sends, and both are in the key, since either can change while the other
    // stays.
    const auto [trumpetWet, lowWet] = brassRoomSends(parts, c.common.room);
    const StemCache::BrassKey key{c.common, c.sources.brass, parts.brass, trumpetWet, lowWet};
    out = throughCache(c.cache, "brass", key, [&] {
        return renderBrass(parts, *c.sources.brass, c.common.frames, c.common.sampleRate, c.common.room,
                           c.sources.room);
    });
}

// The bass is held as one channel while its notes are the same on both sides and no room
// widens it: a whole-song channel fewer, with the samples a stereo render would have had.
StemView renderBass(const ArrangedParts& parts, const RenderSources& sources, std::int64_t frames,
                    double sampleRate)
{
    const double spt = parts.secondsPerTick();
    std::vector<float> mono = Stem::silentChannel(frames);
    std::optional<Stem> stereo;
    for (const NoteEvent& note : parts.bass) {
        const auto stem = sources.bassNote(static_cast<int>(note.midi), note.velocity,
                                           static_cast<double>(note.duration) * spt, sampleRate);
        if (!stem)
            continue;
        const std::int64_t at = parts.frameOf(note.tick, sampleRate);
        // Compares the samples themselves. The first note whose sides differ ends the mono path
        // for good; later notes go to `stereo` even if their sides are equal.
        if (!stereo && stem->left == stem->right) {
            Stem::addChannelAt(mono, stem->left, at, 0.5f);
            continue;
        }
        // Braces evaluate from left to right, so the left side is copied before `mono` is moved
        // into the right. Swapping the two would leave one side empty. The notes added so far are
        // thus on both sides.
        if (!stereo)
            stereo = Stem{mono, std::move(mono)};
        stereo->addAt(*stem, at, 0.5f);
    }
    const auto wet = static_cast<float>(parts.sound.roomSend(parts.sound.bassRoom));
    // One channel is enough only if the room is out of play too, as it may make the sides differ.
    if (!stereo && !roomApplies(parts.sound.room, wet, sources.room)) {
        if (parts.style.bassDrive > 0)
            mono = driveBassChannel(std::move(mono), sampleRate, parts.style.bassDrive);
        return StemView::monoBody(std::make_shared<const std::vector<float>>(std::move(mono)), 0, frames);
    }
    Stem bass = stereo ? std::move(*stereo) : Stem{mono, std::move(mono)};
    // The drive comes before the room, so the room is fed the driven bass.
    if (parts.style.bassDrive > 0) {
        StereoStem driven =
            driveBassStem(std::move(bass.left), std::move(bass.right), sampleRate, parts.style.bassDrive);
        bass = {std::move(driven.left), std::move(driven.right)};
    }
    return applyRoom(std::move(bass), parts.sound.room, sampleRate, wet, sources.room);
}

} // namespace

GroupStems renderGroupJobs(const ArrangedParts& parts, const RenderSources& sources, std::int64_t frames,
                           double sampleRate, float roomScale, StemCache* cache, int threads)
{
    // Sized before the jobs start and never resized, so the references that `slot` returns stay
    // valid while threads write through them.
    std::vector<std::shared_ptr<const Stem>> stems(groupCount);
    GroupStems out;
    out.groups.resize(groupCount);
    if (cache != nullptr)
        cache->resetReused();
    const JobContext context{parts, sources,
                             StemCache::Common{sampleRate, frames, parts.secondsPerTick(), parts.style,
                                               roomScale, parts.sound.room},
                             cache};
    const auto slot = [&stems](Group group) -> std::shared_ptr<const Stem>& {
        return stems[static_cast<std::size_t>(index(group))];
    };
    // The guitar, the brass and the percussion build their stems from buses of their own (up to
    // four, three and two whole-song buffers): started first, their buses are gone before most
    // finished stems exist, so that the render holds about its finished stems at most, not
    // those and the buses.
    std::vector<std::function<void()>> jobs;
    if (sources.guitar != nullptr)
        jobs.emplace_back([&] { guitarJob(context, slot(Group::guitar), out.guitarPeaks); });
    // Brass, percussion and strings also need notes to get a job; the other groups start whenever
    // their source is there. A group without a job keeps the default view from the resize.
    if (sources.brass != nullptr && !parts.brass.empty())
        jobs.emplace_back([&] { brassJob(context, slot(Group::brass)); });
    if (sources.percussion != nullptr && !parts.percussion.empty())
        jobs.emplace_back([&] { percussionJob(context, slot(Group::percussion)); });
    if (sources.kit != nullptr)
        jobs.emplace_back([&] { drumsJob(context, slot(Group::drums), out); });
    if (sources.keys != nullptr)
        jobs.emplace_back([&] { keysJob(context, slot(Group::keys)); });
    if (sources.strings != nullptr && !parts.strings.empty())
        jobs.emplace_back([&] { stringsJob(context, slot(Group::strings)); });
    // The bass is never cached: it renders beside the other jobs.
    auto& bass = out.groups[static_cast<std::size_t>(index(Group::bass))];
    if (sources.bassNote)
        jobs.emplace_back([&] { bass = renderBass(parts, sources, frames, sampleRate); });
    runJobs(jobs, threads);
    // The bass wrote its view straight into `out.groups` and its slot here is null, so the check
    // also keeps this loop from overwriting it.
    for (std::size_t g = 0; g < stems.size(); ++g) {
        if (stems[g])
            out.groups[g] = StemView(stems[g], 0, stems[g]->frames());
    }
    // Has to follow runJobs, when the lookups and stores of this render are over. If a job threw,
    // this is not reached.
    if (cache != nullptr)
        cache->dropUnused();
    return out;
}

} // namespace qv::BackingRenderer
