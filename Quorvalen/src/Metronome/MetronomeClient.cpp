/*
 * Plays the metronome's pattern into the audio stream, frame by frame. Main-thread calls post
 * commands to a ring, which render() drains at the start of a cycle before it places the slots
 * that fall inside it. Click buffers travel the other way round as well: setSound() leaves a new
 * set in `pendingClicks_`, the render swaps it in, and the old set returns through
 * `retiredClicks_` for serviceMainThread() to free. Beats reach the handler by that same call.
 * `voice_` points into the current click set, so it must be cleared whenever the set changes.
 */
#include "Metronome/MetronomeClient.h"

#include "Metronome/ClickSynthesis.h"

#include <cmath>

namespace qv {

namespace {

// Frequency and amplitude of the accent, beat and subdivision clicks.
constexpr float accentFrequency = 1500, accentAmplitude = 0.8f;
constexpr float beatFrequency = 1000, beatAmplitude = 0.6f;
constexpr float subdivisionFrequency = 800, subdivisionAmplitude = 0.3f;

} // namespace

// makeClicks() reads `sampleRate_` and `soundIndex_`, so both must be initialised ahead of
// `clicks_`.
MetronomeClient::MetronomeClient() : clicks_(makeClicks()) {}

// The pending pointer and the retired ring own their clicks as raw pointers, so they are freed by
// hand.
MetronomeClient::~MetronomeClient()
{
    delete pendingClicks_.exchange(nullptr);
    Clicks* retired = nullptr;
    while (retiredClicks_.pop(retired))
        delete retired;
}

std::unique_ptr<MetronomeClient::Clicks> MetronomeClient::makeClicks() const
{
    const auto rate = static_cast<float>(sampleRate_);
    auto clicks = std::make_unique<Clicks>();
    clicks->accent = ClickSynthesis::makeClickBuffer(soundIndex_, rate, accentFrequency, accentAmplitude);
    clicks->normal = ClickSynthesis::makeClickBuffer(soundIndex_, rate, beatFrequency, beatAmplitude);
    clicks->subdivision =
        ClickSynthesis::makeClickBuffer(soundIndex_, rate, subdivisionFrequency, subdivisionAmplitude);
    return clicks;
}

void MetronomeClient::start(const MetronomePattern& pattern, std::uint32_t generation)
{
    post({Command::start, generation, pattern});
}

void MetronomeClient::retime(const MetronomePattern& pattern)
{
    post({Command::retime, 0, pattern});
}

void MetronomeClient::stop()
{
    post({Command::stop, 0, {}});
}

void MetronomeClient::preview()
{
    post({Command::preview, 0, {}});
}

void MetronomeClient::post(const Command& command)
{
    // The ring only fills while no stream consumes it, and then nothing sounds anyway.
    commands_.push(command);
}

void MetronomeClient::setSound(int soundIndex)
{
    soundIndex_ = ClickSynthesis::playableIndex(soundIndex);
    // The exchange hands back a set the render has not taken yet, if there is one; it is freed
    // here and the latest sound wins.
    delete pendingClicks_.exchange(makeClicks().release());
}

void MetronomeClient::prepare(double sampleRate, int)
{
    // No render runs now: the clicks at the new rate replace the old ones directly.
    sampleRate_ = sampleRate;
    voice_ = nullptr;
    // A waiting set was made at the old rate; makeClicks() below already uses the latest sound, so
    // no choice is lost.
    delete pendingClicks_.exchange(nullptr);
    clicks_ = makeClicks();
}

void MetronomeClient::serviceMainThread()
{
    Clicks* retired = nullptr;
    while (retiredClicks_.pop(retired))
        delete retired;
    Beat beat;
    while (beats_.pop(beat))
        if (beatHandler_)
            beatHandler_(beat);
}

void MetronomeClient::streamStopped()
{
    Command command;
    // Commands posted too late for a render still take effect. Their frame 0 does not matter,
    // because `resync_`, set after apply() has cleared it, makes the next render anchor at its own
    // first frame.
    while (commands_.pop(command))
        apply(command, 0);
    takeNewClicks();
    serviceMainThread();
    voice_ = nullptr;
    resync_ = true;
}

void MetronomeClient::apply(const Command& command, std::int64_t cycleStart) noexcept
{
    switch (command.kind) {
    case Command::start:
        generation_ = command.generation;
        slot_ = 0;
        [[fallthrough]];
    // A start falls in here with slot 0; a retime keeps its place in the bar, wrapped to the new
    // length: slot 10 becomes 2 in a pattern of 8. Either way that slot sounds at the start of
    // this cycle.
    case Command::retime:
        if (command.kind == Command::retime && !running_)
            break;
        pattern_ = command.pattern;
        slot_ = slot_ % pattern_.slotCount;
        anchor_ = cycleStart;
        sinceAnchor_ = 0;
        running_ = true;
        resync_ = false;
        break;
    case Command::stop:
        running_ = false;
        voice_ = nullptr;
        break;
    case Command::preview:
        sound(clicks_ ? &clicks_->normal : nullptr);
        break;
    }
}

void MetronomeClient::takeNewClicks() noexcept
{
    // The old clicks go back to the main thread to be freed; with no room there the
    // swap waits for the next cycle.
    if (retiredClicks_.size() >= retiredClicks_.capacity())
        return;
    Clicks* fresh = pendingClicks_.exchange(nullptr);
    if (fresh == nullptr)
        return;
    retiredClicks_.push(clicks_.release());
    clicks_.reset(fresh);
    voice_ = nullptr;
}

const std::vector<float>* MetronomeClient::clickFor(MetronomePattern::Click click) const noexcept
{
    switch (click) {
    case MetronomePattern::accent:
        // With the accent off only the sound changes; playSlot() still reports the beat.
        return accentEnabled_.load(std::memory_order_relaxed) ? &clicks_->accent : &clicks_->normal;
    case MetronomePattern::beat:
        return &clicks_->normal;
    case MetronomePattern::subdivision:
        break;
    }
    return &clicks_->subdivision;
}

void MetronomeClient::sound(const std::vector<float>* click) noexcept
{
    voice_ = click != nullptr && !click->empty() ? click : nullptr;
    voicePosition_ = 0;
}

// Adds the sounding click to both channels over [from, to). The position is kept between calls, so
// a click can run on into later cycles.
void MetronomeClient::playVoice(float* left, float* right, int from, int to) noexcept
{
    for (int frame = from; frame < to && voice_ != nullptr; ++frame) {
        const float sample = (*voice_)[voicePosition_];
        left[frame] += sample;
        right[frame] += sample;
        if (++voicePosition_ == voice_->size())
            voice_ = nullptr;
    }
}

// Counted from the anchor, not from the previous slot, so rounding never adds up. At 48000 Hz with
// slots of 0.5 s, the third slot after the anchor falls 72000 frames on.
std::int64_t MetronomeClient::slotFrame() const noexcept
{
    return anchor_ + std::llround(static_cast<double>(sinceAnchor_) * pattern_.slotSeconds * sampleRate_);
}

void MetronomeClient::playSlot(std::int64_t frame) noexcept
{
    const auto index = static_cast<std::size_t>(slot_);
    const MetronomePattern::Click click = pattern_.clicks[index];
    sound(clickFor(click));
    if (click != MetronomePattern::subdivision)
        beats_.push({generation_, pattern_.groups[index], frame});
    slot_ = (slot_ + 1) % pattern_.slotCount;
    ++sinceAnchor_;
}

void MetronomeClient::render(const AudioRenderContext& context, float* left, float* right) noexcept
{
    // New clicks first: a swap cuts the sounding click, so a preview asked for with
    // the new sound must start after it.
    takeNewClicks();
    Command command;
    while (commands_.pop(command))
        apply(command, context.hostFrame);
    const std::int64_t cycleEnd = context.hostFrame + context.frames;
    int cursor = 0;
    while (running_ && pattern_.slotSeconds > 0) {
        std::int64_t frame = slotFrame();
        // `slot_` is left alone, so the bar goes on from where it was and missed slots are not
        // played in a burst.
        if (resync_ || frame < context.hostFrame) {
            // The stream restarted or skipped: the next slot sounds now, the rest follow.
            anchor_ = frame = context.hostFrame;
            sinceAnchor_ = 0;
            resync_ = false;
        }
        if (frame >= cycleEnd)
            break;
        // For a cycle starting at frame 10000 and a slot at 10200, the previous click plays up to
        // offset 200 and the new one takes over there, cutting off what remains.
        const auto offset = static_cast<int>(frame - context.hostFrame);
        playVoice(left, right, cursor, offset);
        cursor = offset;
        playSlot(frame);
    }
    playVoice(left, right, cursor, context.frames);
}

} // namespace qv
