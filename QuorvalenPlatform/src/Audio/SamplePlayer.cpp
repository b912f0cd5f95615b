/*
 * Mixes sample buffers through a fixed set of voices that the main thread steers by queue. play(),
 * setGain() and the stop functions post commands; render() drains them on the audio thread and
 * then adds each active voice to the output. Ended voices send their ids back through a second
 * queue, which serviceMainThread() turns into callbacks. pending_ belongs to the main thread and
 * keeps each buffer alive until its id returns, since voices hold only raw pointers.
 */
#include "QuorvalenPlatform/Audio/SamplePlayer.h"

#include "Hermite.h"

#include <algorithm>
#include <cmath>

namespace qv {

struct SamplePlayer::Command {
    enum class Type { play, setGain, stop, stopGroup, stopAll };
    Type type = Type::play;
    VoiceId id = 0;
    const SampleBuffer* buffer = nullptr;
    std::int64_t startFrame = -1; // -1: as soon as possible
    double rate = 1.0;
    float gain = 1.0f;
    bool loop = false;
    int group = 0;
    int fadeFrames = 0;
};

// position counts source frames and may be fractional. fadeRemaining at 0 means no fade is under
// way.
struct SamplePlayer::Voice {
    VoiceId id = 0; // 0: free
    const SampleBuffer* buffer = nullptr;
    std::int64_t startFrame = -1;
    double position = 0.0;
    double rate = 1.0;
    float gain = 1.0f;
    float gainStep = 0.0f;
    int gainRamp = 0;
    bool loop = false;
    int group = 0;
    int fadeTotal = 0;
    int fadeRemaining = 0; // counts down while stopping
};

namespace {

constexpr int gainRampFrames = 64;

} // namespace

SamplePlayer::SamplePlayer(int voiceCount)
    : voices_(static_cast<std::size_t>(std::max(voiceCount, 1))),
      commands_(std::make_unique<SpscRing<Command, 512>>()),
      finished_(std::make_unique<SpscRing<VoiceId, 1024>>())
{
}

SamplePlayer::~SamplePlayer() = default;

// Must run before play(), which builds the rate into the command; voices already started keep
// their old step.
void SamplePlayer::prepare(double sampleRate, int)
{
    sampleRate_ = sampleRate;
}

int SamplePlayer::fadeFrames(double seconds) const
{
    // At least one frame, because a fade of 0 would read as no fade and the voice would play on.
    // At 48000 Hz, 0.01 s gives 480 frames.
    return std::max(1, static_cast<int>(std::lround(std::max(seconds, 0.0) * sampleRate_)));
}

bool SamplePlayer::post(const Command& command)
{
    return commands_->push(command);
}

std::optional<VoiceId> SamplePlayer::play(VoiceRequest request, std::function<void()> onFinished)
{
    // Written as a negation so that a NaN rate is refused too. Refusing empty buffers keeps the
    // loop wrap in renderVoice() from dividing by zero.
    if (!request.buffer || request.buffer->frameCount() == 0 || !(request.rate > 0.0))
        return std::nullopt;
    Command command;
    command.type = Command::Type::play;
    command.id = nextId_++;
    command.buffer = request.buffer.get();
    command.startFrame = request.startFrame.value_or(-1);
    // Source frames per output frame: a 44100 Hz buffer on a 48000 Hz stream at rate 1 advances
    // 0.91875 per frame.
    command.rate = request.rate * request.buffer->sampleRate / sampleRate_;
    command.gain = request.gain;
    command.loop = request.loop;
    command.group = request.group;
    if (!post(command))
        return std::nullopt;
    // Adding the entry after posting is fine even if the voice ends at once: its id is looked up
    // only in serviceMainThread(), on this same thread.
    pending_.emplace(command.id, Pending{std::move(request.buffer), std::move(onFinished)});
    return command.id;
}

void SamplePlayer::setGain(VoiceId id, float gain)
{
    Command command;
    command.type = Command::Type::setGain;
    command.id = id;
    command.gain = gain;
    post(command);
}

void SamplePlayer::stop(VoiceId id, double fadeSeconds)
{
    Command command;
    command.type = Command::Type::stop;
    command.id = id;
    command.fadeFrames = fadeFrames(fadeSeconds);
    post(command);
}

void SamplePlayer::stopGroup(int group, double fadeSeconds)
{
    Command command;
    command.type = Command::Type::stopGroup;
    command.group = group;
    command.fadeFrames = fadeFrames(fadeSeconds);
    post(command);
}

void SamplePlayer::stopAll(double fadeSeconds)
{
    Command command;
    command.type = Command::Type::stopAll;
    command.fadeFrames = fadeFrames(fadeSeconds);
    post(command);
}

void SamplePlayer::render(const AudioRenderContext& context, float* left, float* right) noexcept
{
    Command command;
    // Draining first lets commands take effect within this block.
    while (commands_->pop(command))
        apply(command, context.hostFrame);
    for (auto& voice : voices_) {
        if (voice.id != 0)
            renderVoice(voice, context, left, right);
    }
}

void SamplePlayer::apply(const Command& command, std::int64_t hostFrame) noexcept
{
    const auto beginFade = [&](Voice& voice) {
        if (voice.startFrame > hostFrame) { // not heard yet: nothing to fade
            finish(voice);
            return;
        }
        // A later stop can shorten a fade but not extend it: with 100 frames left, a 480-frame
        // stop changes nothing and a 50-frame one replaces it.
        if (voice.fadeRemaining == 0 || command.fadeFrames < voice.fadeRemaining) {
            voice.fadeTotal = command.fadeFrames;
            voice.fadeRemaining = command.fadeFrames;
        }
    };
    switch (command.type) {
    case Command::Type::play:
        start(command);
        return;
    case Command::Type::setGain:
        for (auto& voice : voices_) {
            if (voice.id == command.id) {
                voice.gainRamp = gainRampFrames;
                // The ramp starts from the current gain, even in mid-ramp: 0.2 to 1.0 takes 64
                // steps of 0.0125.
                voice.gainStep = (command.gain - voice.gain) / static_cast<float>(gainRampFrames);
            }
        }
        return;
    case Command::Type::stop:
    case Command::Type::stopGroup:
    case Command::Type::stopAll:
        for (auto& voice : voices_) {
            const bool chosen = command.type == Command::Type::stopAll
                                || (command.type == Command::Type::stop && voice.id == command.id)
                                || (command.type == Command::Type::stopGroup && voice.group == command.group);
            // Free voices have group 0, so without the id test stopGroup(0) would finish them and
            // report id 0.
            if (voice.id != 0 && chosen)
                beginFade(voice);
        }
        return;
    }
}

void SamplePlayer::start(const Command& command) noexcept
{
    const auto free =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.id == 0; });
    if (free == voices_.end()) {
        finished_->push(command.id); // every voice busy: the request ends unheard
        return;
    }
    *free = Voice{};
    free->id = command.id;
    free->buffer = command.buffer;
    free->startFrame = command.startFrame;
    free->rate = command.rate;
    free->gain = command.gain;
    free->loop = command.loop;
    free->group = command.group;
}

void SamplePlayer::renderVoice(Voice& voice, const AudioRenderContext& context, float* left,
                               float* right) noexcept
{
    int begin = 0;
    // With hostFrame 1000 and 256 frames, a start at 1100 begins at offset 100, while one at 1300
    // waits for a later block. A start already past begins at 0.
    if (voice.startFrame > context.hostFrame) {
        const auto wait = voice.startFrame - context.hostFrame;
        if (wait >= context.frames)
            return;
        begin = static_cast<int>(wait);
    }
    // Marks the voice as heard, so that a stop fades it instead of dropping it.
    voice.startFrame = -1;
    const auto& buffer = *voice.buffer;
    const auto length = static_cast<std::int64_t>(buffer.frameCount());
    const float* first = buffer.channels[0].data();
    const float* second = buffer.channelCount() > 1 ? buffer.channels[1].data() : first;
    for (int i = begin; i < context.frames; ++i) {
        if (voice.position >= static_cast<double>(length)) {
            if (!voice.loop) {
                finish(voice);
                return;
            }
            // fmod keeps the fraction, so the loop stays in time: position 1000.4 in a 1000-frame
            // buffer becomes 0.4.
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
        float gain = voice.gain;
        if (voice.gainRamp > 0) {
            voice.gain += voice.gainStep;
            gain = voice.gain;
            --voice.gainRamp;
        }
        if (voice.fadeRemaining > 0) {
            // Linear fade: a total of 4 gives factors 1, 0.75 and 0.5, and the fourth frame ends
            // the voice unwritten. A one-frame fade therefore adds no further sample.
            gain *= static_cast<float>(voice.fadeRemaining) / static_cast<float>(voice.fadeTotal);
            if (--voice.fadeRemaining == 0) {
                finish(voice);
                return;
            }
        }
        left[i] += gain * hermiteAt(first, length, voice.position, voice.loop);
        right[i] += gain * hermiteAt(second, length, voice.position, voice.loop);
        voice.position += voice.rate;
    }
}

void SamplePlayer::finish(Voice& voice) noexcept
{
    // The id goes out before the reset clears it.
    finished_->push(voice.id);
    voice = Voice{};
}

void SamplePlayer::serviceMainThread()
{
    VoiceId id = 0;
    while (finished_->pop(id)) {
        auto found = pending_.find(id);
        if (found == pending_.end())
            continue;
        // The entry is gone before the callback runs, so the callback may call play() and change
        // pending_.
        auto onFinished = std::move(found->second.onFinished);
        pending_.erase(found);
        if (onFinished)
            onFinished();
    }
}

void SamplePlayer::streamStopped()
{
    // The audio thread is idle: take what it had not seen yet and end every voice.
    Command command;
    while (commands_->pop(command)) {
    }
    for (auto& voice : voices_)
        voice = Voice{};
    // Voices that had already ended get their callbacks first; what then remains in pending_ was
    // cut off or never started.
    serviceMainThread();
    // Moved out so that a callback may call play() without disturbing this loop.
    auto stopped = std::move(pending_);
    pending_.clear();
    for (auto& [id, entry] : stopped) {
        if (entry.onFinished)
            entry.onFinished();
    }
}

} // namespace qv
