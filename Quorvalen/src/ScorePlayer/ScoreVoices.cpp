/*
 * Mixes scheduled buffers into the host's output, one at a time on each voice. The main thread
 * stamps entries with the current generation and passes them through a backlog into each voice's
 * ring; the audio thread pops them into next, then plays them. Clearing only raises the
 * generation: the next render drops everything older and publishes the generation it has reached.
 * Only then may the main thread release the older buffers, since the audio thread works with raw
 * pointers.
 */
#include "ScorePlayer/ScoreVoices.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Generations count up and may wrap around.
bool isOlder(std::uint32_t generation, std::uint32_t than)
{
    // The difference is read as signed, so the order survives the wrap: generation 4294967295
    // against 0 gives -1 and counts as older.
    return static_cast<std::int32_t>(generation - than) < 0;
}

} // namespace

ScoreVoices::ScoreVoices(int voiceCount)
    : voiceCount_(std::clamp(voiceCount, 1, maximumVoices)),
      voices_(std::make_unique<std::array<Voice, maximumVoices>>())
{
}

ScoreVoices::~ScoreVoices() = default;

void ScoreVoices::schedule(int voice, SampleBufferPtr buffer, std::optional<std::int64_t> frame)
{
    // Rendering reads the first channel without a check, so a buffer without channels or frames
    // must not get past here.
    if (!buffer || buffer->frameCount() == 0 || buffer->channels.empty())
        return;
    // A voice number out of range lands on the nearest voice.
    const auto index = static_cast<std::size_t>(std::clamp(voice, 0, voiceCount_ - 1));
    const auto generation = generation_.load(std::memory_order_relaxed);
    // Retained before it is flushed, so the audio thread cannot meet a pointer that nothing keeps
    // alive. Scheduling the same buffer again in one generation adds no second entry.
    retained_[generation].emplace(buffer.get(), buffer);
    // Goes behind the entries already waiting, even if the ring has room, to keep the voice's
    // order.
    backlog_[index].push_back({buffer.get(), frame.value_or(-1), generation});
    flushBacklog();
}

void ScoreVoices::clear()
{
    for (auto& queue : backlog_)
        queue.clear();
    // Entries already in a ring stay there until the audio thread sees the new generation, so
    // backlog() may still count them for a while.
    generation_.fetch_add(1, std::memory_order_release);
}

void ScoreVoices::flushBacklog()
{
    for (int v = 0; v < voiceCount_; ++v) {
        auto& queue = backlog_[static_cast<std::size_t>(v)];
        // An entry leaves the backlog only once the ring has taken it; a full ring ends the loop
        // and the rest waits for the next call.
        while (!queue.empty() && (*voices_)[static_cast<std::size_t>(v)].ring.push(queue.front()))
            queue.pop_front();
    }
}

void ScoreVoices::serviceMainThread()
{
    flushBacklog();
    // Pairs with the release store made after the voices dropped their older pointers. Buffers are
    // freed by whole generations, so one that has finished playing stays until a later clear is
    // seen.
    const auto seen = seenGeneration_.load(std::memory_order_acquire);
    while (!retained_.empty() && retained_.begin()->first < seen)
        retained_.erase(retained_.begin());
}

std::size_t ScoreVoices::backlog() const
{
    std::size_t total = 0;
    for (int v = 0; v < voiceCount_; ++v)
        total += backlog_[static_cast<std::size_t>(v)].size()
                 + (*voices_)[static_cast<std::size_t>(v)].ring.size();
    return total;
}

void ScoreVoices::prepare(double sampleRate, int)
{
    // A voice works out its step when a buffer starts, so a new rate does not touch one already
    // playing.
    sampleRate_ = sampleRate;
}

void ScoreVoices::streamStopped()
{
    // The audio thread is gone: what was queued can never sound, so it goes now.
    clear();
    const auto generation = generation_.load(std::memory_order_relaxed);
    for (int v = 0; v < voiceCount_; ++v)
        dropOlderThan((*voices_)[static_cast<std::size_t>(v)], generation);
    audioGeneration_ = generation;
    seenGeneration_.store(generation, std::memory_order_release);
    serviceMainThread();
}

void ScoreVoices::dropOlderThan(Voice& voice, std::uint32_t generation) noexcept
{
    if (voice.playing != nullptr && isOlder(voice.playingGeneration, generation))
        voice.playing = nullptr;
    if (voice.next && isOlder(voice.next->generation, generation))
        voice.next.reset();
    Entry entry;
    // Also fetches the next entry when nothing is stale. It stops at the first current one, as
    // those behind it in the ring were queued later.
    while (!voice.next && voice.ring.pop(entry)) {
        if (!isOlder(entry.generation, generation))
            voice.next = entry;
    }
}

void ScoreVoices::render(const AudioRenderContext& context, float* left, float* right) noexcept
{
    const auto generation = generation_.load(std::memory_order_acquire);
    if (generation != audioGeneration_) {
        for (int v = 0; v < voiceCount_; ++v)
            dropOlderThan((*voices_)[static_cast<std::size_t>(v)], generation);
        audioGeneration_ = generation;
        // Must follow the loop: once this is stored, the main thread may free the older buffers.
        seenGeneration_.store(generation, std::memory_order_release);
    }
    for (int v = 0; v < voiceCount_; ++v)
        renderVoice((*voices_)[static_cast<std::size_t>(v)], context, left, right);
}

void ScoreVoices::renderVoice(Voice& voice, const AudioRenderContext& context, float* left,
                              float* right) noexcept
{
    int i = 0;
    while (i < context.frames) {
        if (voice.playing == nullptr) {
            dropOlderThan(voice, audioGeneration_);
            if (!voice.next)
                return;
            const std::int64_t due = voice.next->frame < 0 ? context.hostFrame + i : voice.next->frame;
            const std::int64_t offset = due - context.hostFrame;
            // Not due in this block, so it stays in next. With a block of 512 frames from host
            // frame 1000, frame 1100 starts at index 100 and frame 1600 waits.
            if (offset >= context.frames)
                return;
            // A buffer due before the voice was free starts as soon as it is.
            i = std::max(i, static_cast<int>(std::max<std::int64_t>(offset, 0)));
            voice.playing = voice.next->buffer;
            voice.playingGeneration = voice.next->generation;
            voice.next.reset();
            voice.position = 0;
            // Source frames per output frame: a buffer at 24000 in a stream at 48000 advances by
            // 0.5.
            voice.step = voice.playing->sampleRate / sampleRate_;
        }
        const SampleBuffer& buffer = *voice.playing;
        const float* first = buffer.channels[0].data();
        const float* second = buffer.channelCount() > 1 ? buffer.channels[1].data() : first;
        const auto length = static_cast<std::int64_t>(buffer.frameCount());
        for (; i < context.frames; ++i) {
            const auto k = static_cast<std::int64_t>(voice.position);
            if (k >= length) {
                voice.playing = nullptr;
                break;
            }
            const auto fraction = static_cast<float>(voice.position - static_cast<double>(k));
            const float a0 = first[k];
            const float b0 = second[k];
            // Past its last frame the buffer counts as silence, so the interpolation never reads
            // beyond the end.
            const float a1 = k + 1 < length ? first[k + 1] : 0.0f;
            const float b1 = k + 1 < length ? second[k + 1] : 0.0f;
            // Added rather than assigned, so voices sound together.
            left[i] += a0 + (a1 - a0) * fraction;
            right[i] += b0 + (b1 - b0) * fraction;
            voice.position += voice.step;
        }
        // Lets go of a buffer that ended exactly with the block, which the check inside the loop
        // would notice only in the next one.
        if (i >= context.frames && voice.playing != nullptr
            && static_cast<std::int64_t>(voice.position) >= length)
            voice.playing = nullptr;
    }
}

} // namespace qv
