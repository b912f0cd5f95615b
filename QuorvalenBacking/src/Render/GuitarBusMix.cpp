/*
 * Turns the guitar's mono buses into one stereo stem, block by block, to keep working memory
 * small. Driven sends are first measured and rewritten in place as their mid signal; a last pass
 * then runs all sends side by side, summing a dry part and a room bus. The output channels reuse
 * the storage of the first two sounding sends, so within a block every send must be read before
 * the stem is written.
 */
#include "Render/GuitarBusMix.h"

#include "QuorvalenBacking/Guitar/GuitarDrive.h"
#include "QuorvalenBacking/Guitar/GuitarPeaks.h"
#include "QuorvalenBacking/Guitar/GuitarTone.h"
#include "QuorvalenBacking/Samples/RoomSource.h"

#include "Guitar/ToneStereoEffects.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace qv::BackingRenderer {

namespace {

// A first-order shelf that lifts what lies above 2 kHz by `amount`, one state per channel.
class BrightnessShelf {
public:
    // The one-pole coefficient of a 2 kHz corner, about 0.77 at 48000 Hz.
    BrightnessShelf(float amount, double sampleRate)
        : p_(static_cast<float>(std::exp(-12566.370614359172 / sampleRate))), amount_(amount)
    {
    }

    void process(std::span<float> left, std::span<float> right)
    {
        run(left, leftState_);
        run(right, rightState_);
    }

private:
    void run(std::span<float> channel, float& y) const
    {
        for (float& x : channel) {
            // `y` follows the low part, so `x - y` is what lies above the corner. `y` has to be
            // updated before `x` is overwritten. A steady input ends with `y` equal to `x` and is
            // not lifted at all.
            y = p_ * y + (1 - p_) * x;
            x = x + amount_ * (x - y);
        }
    }

    float p_;
    float amount_;
    float leftState_ = 0;
    float rightState_ = 0;
};

// The working pair of one block.
struct BlockPair {
    std::vector<float> left;
    std::vector<float> right;

    // Allocated once at the block size; a shorter last block works on the first `n` frames through
    // `leftOf` and `rightOf`.
    explicit BlockPair(std::size_t frames) : left(frames), right(frames) {}

    std::span<float> leftOf(std::size_t n) { return std::span(left).first(n); }
    std::span<float> rightOf(std::size_t n) { return std::span(right).first(n); }

    // Both channels the mono block.
    void fill(std::span<const float> mono)
    {
        std::copy(mono.begin(), mono.end(), left.begin());
        std::copy(mono.begin(), mono.end(), right.begin());
    }
};

// Calls `each(from, count)` over the frames block by block.
template <typename Each> void inBlocks(std::size_t frames, std::size_t block, Each each)
{
    // Ten frames in blocks of 4 give (0, 4), (4, 4) and (8, 2). `block` must be above zero or the
    // loop would not advance.
    for (std::size_t from = 0; from < frames; from += block)
        each(from, std::min(block, frames - from));
}

// The drive's first two passes over a send: its peaks after the phaser and chorus, then its mid
// signal in the send's place. The level the spread restores the input's peak with.
double driveToMid(std::span<float> bus, const GuitarBusSound& sound, const PeakTaker& taker,
                  std::size_t block, BlockPair& pair)
{
    GuitarDrive::InputPeaks peaks;
    // The first pass only measures: the effects run on the copy in `pair` and the bus stays as it
    // was.
    ToneStereoEffects measured(*sound.tone, sound.sampleRate, sound.startFrame);
    inBlocks(bus.size(), block, [&](std::size_t from, std::size_t n) {
        pair.fill(bus.subspan(from, n));
        measured.process(pair.leftOf(n), pair.rightOf(n));
        peaks.add(pair.leftOf(n), pair.rightOf(n));
    });
    // The taker decides the value used for each peak. Both are settled here because the mid stage
    // below is built from the mid peak.
    peaks.input = taker.take("drive.input", peaks.input);
    peaks.mid = taker.take("drive.mid", peaks.mid);
    // A second instance from the same start frame, so the sweeps repeat what was measured instead
    // of carrying on from the end of the first pass.
    ToneStereoEffects effects(*sound.tone, sound.sampleRate, sound.startFrame);
    GuitarDrive::MidStage mid(sound.heavyDrive, sound.sampleRate, peaks.mid);
    float outputPeak = 0;
    inBlocks(bus.size(), block, [&](std::size_t from, std::size_t n) {
        pair.fill(bus.subspan(from, n));
        effects.process(pair.leftOf(n), pair.rightOf(n));
        // The output lies over the bus, which works because this block was already copied into
        // `pair`.
        const std::span<float> out = bus.subspan(from, n);
        mid.process(pair.leftOf(n), pair.rightOf(n), out);
        for (const float y : out)
            outputPeak = std::max(outputPeak, std::abs(y));
    });
    return GuitarDrive::level(peaks, taker.take("drive.output", outputPeak));
}

// One send on its last pass: its effects' running state and its gains.
struct SendRun {
    std::span<float> samples;
    // Exactly one of `effects` and `spread` is set. A driven send went through the effects in
    // `driveToMid`, so its last pass only spreads the mid signal.
    std::optional<ToneStereoEffects> effects{};
    std::optional<GuitarDrive::Spread> spread{};
    std::optional<BrightnessShelf> shelf{};
    float dryGain = 1;
    float busGain = 0;
    bool sent = false;

    // The send's stereo block into `pair`.
    void process(std::size_t from, std::size_t n, BlockPair& pair)
    {
        if (spread) {
            spread->process(samples.subspan(from, n), pair.leftOf(n), pair.rightOf(n));
        } else {
            pair.fill(samples.subspan(from, n));
            effects->process(pair.leftOf(n), pair.rightOf(n));
        }
        if (shelf)
            shelf->process(pair.leftOf(n), pair.rightOf(n));
    }
};

// The dry sum and the room's bus, term by term in the order of `mixRoomSends`.
void addSend(const SendRun& send, bool first, std::span<const float> in, std::span<float> dry,
             std::span<float> bus)
{
    // The first send overwrites both buffers, which still hold the previous block; the room bus is
    // zeroed even if that send has no room part, so later sends add to silence.
    for (std::size_t j = 0; j < in.size(); ++j) {
        const float x = in[j];
        if (first) {
            dry[j] = send.dryGain != 1.0f ? send.dryGain * x : x;
            bus[j] = 0.0f;
        } else {
            dry[j] += send.dryGain * x;
        }
        if (send.sent)
            bus[j] += send.busGain * x;
    }
}

} // namespace

Stem mixGuitarSends(std::span<const GuitarSend> sends, const GuitarBusSound& sound, std::int64_t frames,
                    const RoomSource* room, std::int64_t block)
{
    std::vector<const GuitarSend*> sounding;
    for (const GuitarSend& send : sends) {
        if (!send.bus->empty())
            sounding.push_back(&send);
    }
    if (sounding.empty() || frames <= 0)
        return Stem::silence(frames);
    const auto length = static_cast<std::size_t>(frames);
    // The clamp needs `frames` to be at least 1, which the early return above ensures.
    const auto step = static_cast<std::size_t>(std::clamp<std::int64_t>(block, 1, frames));
    const bool reverberant = room != nullptr && sound.room != RoomKind::dry;
    BlockPair pair(step);
    std::vector<SendRun> runs;
    bool anyWet = false;
    for (const GuitarSend* send : sounding) {
        SendRun& run = runs.emplace_back();
        run.samples = *send->bus;
        if (send->driven)
            run.spread.emplace(sound.sampleRate, driveToMid(run.samples, sound, send->peaks, step, pair));
        else
            run.effects.emplace(*sound.tone, sound.sampleRate, sound.startFrame);
        if (send->bright)
            run.shelf.emplace(*send->bright, sound.sampleRate);
        // The squares of the two gains sum to 1: a wet of 25 gives w = 0.25, a dry gain of about
        // 0.87 and a bus gain of 0.5.
        const double w = !reverberant ? 0.0 : std::clamp(static_cast<double>(send->wet), 0.0, 100.0) / 100;
        run.dryGain = static_cast<float>(std::sqrt(1 - w));
        run.busGain = static_cast<float>(std::sqrt(w));
        run.sent = w > 0;
        anyWet = anyWet || run.sent;
    }
    // The stem's channels take the first two sends' places once each block of them is read.
    Stem out;
    // Moving a vector keeps its buffer, so the runs' spans stay valid and now lie over the output.
    // This has to come after the runs are set up, since they read the buses through `send->bus`.
    out.left = std::move(*sounding[0]->bus);
    out.right = sounding.size() > 1 ? std::move(*sounding[1]->bus) : Stem::silentChannel(frames);
    const std::unique_ptr<RoomStream> stream =
        anyWet ? room->stream(sound.room, sound.sampleRate, frames) : nullptr;
    BlockPair dry(step);
    BlockPair bus(step);
    // All sends of a block are summed into `dry` and `bus` before the copy into `out` replaces the
    // frames just read. The room stream gets the whole channels, whose frames after this block may
    // still hold unread sends, so it must leave those alone until their turn.
    inBlocks(length, step, [&](std::size_t from, std::size_t n) {
        for (std::size_t k = 0; k < runs.size(); ++k) {
            runs[k].process(from, n, pair);
            addSend(runs[k], k == 0, pair.leftOf(n), dry.leftOf(n), bus.leftOf(n));
            addSend(runs[k], k == 0, pair.rightOf(n), dry.rightOf(n), bus.rightOf(n));
        }
        std::copy_n(dry.left.begin(), n, out.left.begin() + static_cast<std::ptrdiff_t>(from));
        std::copy_n(dry.right.begin(), n, out.right.begin() + static_cast<std::ptrdiff_t>(from));
        if (stream)
            stream->add(bus.leftOf(n), bus.rightOf(n), static_cast<std::int64_t>(from), out.left, out.right);
    });
    // Comes after the last block, once no send is left to read from the channels.
    if (stream)
        stream->finish(out.left, out.right);
    return out;
}

} // namespace qv::BackingRenderer
