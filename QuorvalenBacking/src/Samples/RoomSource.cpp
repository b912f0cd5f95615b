#include "QuorvalenBacking/Samples/RoomSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

namespace {

// The bus kept whole until the last block is in, then sent through the room at once.
class WholeRoomStream final : public RoomStream {
public:
    WholeRoomStream(const RoomSource& room, RoomKind kind, double sampleRate, std::int64_t frames)
        : room_(room), kind_(kind), sampleRate_(sampleRate), bus_(Stem::silence(frames))
    {
    }

    void add(std::span<const float> busLeft, std::span<const float> busRight, std::int64_t at,
             std::span<float>, std::span<float>) override
    {
        const auto start = static_cast<std::ptrdiff_t>(at);
        std::copy(busLeft.begin(), busLeft.end(), bus_.left.begin() + start);
        std::copy(busRight.begin(), busRight.end(), bus_.right.begin() + start);
    }

    void finish(std::span<float> left, std::span<float> right) override
    {
        const Stem wet = room_.apply(std::move(bus_), kind_, sampleRate_, 100.0f);
        const std::size_t n = std::min({left.size(), right.size(), wet.left.size(), wet.right.size()});
        for (std::size_t j = 0; j < n; ++j) {
            left[j] += 1.0f * wet.left[j];
            right[j] += 1.0f * wet.right[j];
        }
    }

private:
    const RoomSource& room_;
    RoomKind kind_;
    double sampleRate_;
    Stem bus_;
};

// The sum built in place when two or more sends sound, all `frames` long, and one goes to the
// room: frame by frame, each send's frame is read before any is written, the dry sum takes the
// first send's place and the room's bus the second's, so that no whole-song buffer is made.
// The sums are those of the general path below, term by term in the same order.
std::optional<Stem> mixInPlace(std::span<const RoomSend> sends, std::int64_t frames, RoomKind kind,
                               double sampleRate, const RoomSource* room,
                               const std::function<double(const RoomSend&)>& wetOf)
{
    std::vector<const RoomSend*> sounding;
    for (const RoomSend& send : sends) {
        if (!send.stem->empty())
            sounding.push_back(&send);
    }
    const bool anyWet =
        std::any_of(sounding.begin(), sounding.end(), [&](const RoomSend* send) { return wetOf(*send) > 0; });
    if (sounding.size() < 2 || !anyWet || sounding[0]->stem == sounding[1]->stem
        || std::any_of(sounding.begin(), sounding.end(),
                       [frames](const RoomSend* send) { return send->stem->frames() != frames; }))
        return std::nullopt;
    std::vector<float> dryGains;
    std::vector<float> busGains;
    // Read for every send at every frame: bytes, not the bit-packed vector<bool>.
    std::vector<std::uint8_t> sent;
    for (const RoomSend* send : sounding) {
        const double w = wetOf(*send);
        dryGains.push_back(static_cast<float>(std::sqrt(1 - w)));
        busGains.push_back(static_cast<float>(std::sqrt(w)));
        sent.push_back(w > 0 ? 1 : 0);
    }
    Stem& dry = *sounding[0]->stem;
    Stem& bus = *sounding[1]->stem;
    for (const auto channel : {&Stem::left, &Stem::right}) {
        std::vector<std::vector<float>*> in;
        for (const RoomSend* send : sounding)
            in.push_back(&((*send->stem).*channel));
        std::vector<float>& dryOut = dry.*channel;
        std::vector<float>& busOut = bus.*channel;
        for (std::size_t j = 0; j < static_cast<std::size_t>(frames); ++j) {
            float b = 0.0f;
            float d = (*in[0])[j];
            if (dryGains[0] != 1.0f)
                d = dryGains[0] * d;
            for (std::size_t k = 0; k < in.size(); ++k) {
                const float x = (*in[k])[j];
                if (sent[k])
                    b += busGains[k] * x;
                if (k > 0)
                    d += dryGains[k] * x;
            }
            dryOut[j] = d;
            busOut[j] = b;
        }
    }
    Stem wet = applyRoom(std::move(bus), kind, sampleRate, 100.0f, room);
    Stem out = std::move(dry);
    out.addAt(wet, 0, 1.0f);
    return out;
}

// One sounding send, `frames` long, that goes to the room: the room's bus is made a block at a
// time, each block read before the send is scaled for the dry sum in its own storage, and
// streamed through the room into it, so that no bus as long as the song is made. The sums are
// those of the general path below.
std::optional<Stem> mixOneInPlace(std::span<const RoomSend> sends, std::int64_t frames, RoomKind kind,
                                  double sampleRate, const RoomSource* room,
                                  const std::function<double(const RoomSend&)>& wetOf)
{
    const auto sounds = [](const RoomSend& send) { return !send.stem->empty(); };
    if (std::count_if(sends.begin(), sends.end(), sounds) != 1)
        return std::nullopt;
    const RoomSend& only = *std::find_if(sends.begin(), sends.end(), sounds);
    const double w = wetOf(only);
    if (only.stem->frames() != frames || !(w > 0))
        return std::nullopt;
    const auto dryGain = static_cast<float>(std::sqrt(1 - w));
    const auto busGain = static_cast<float>(std::sqrt(w));
    Stem out = std::move(*only.stem);
    const std::unique_ptr<RoomStream> stream = room->stream(kind, sampleRate, frames);
    constexpr std::size_t block = 4096;
    std::array<float, block> busLeft{}, busRight{};
    const auto length = static_cast<std::size_t>(frames);
    for (std::size_t from = 0; from < length; from += block) {
        const std::size_t n = std::min(block, length - from);
        for (const auto& [channel, bus] :
             {std::pair{&out.left, &busLeft}, std::pair{&out.right, &busRight}}) {
            for (std::size_t j = 0; j < n; ++j) {
                float& x = (*channel)[from + j];
                (*bus)[j] = 0.0f;
                (*bus)[j] += busGain * x;
                if (dryGain != 1.0f)
                    x = dryGain * x;
            }
        }
        stream->add(std::span(busLeft).first(n), std::span(busRight).first(n),
                    static_cast<std::int64_t>(from), out.left, out.right);
    }
    stream->finish(out.left, out.right);
    return out;
}

} // namespace

std::unique_ptr<RoomStream> RoomSource::stream(RoomKind kind, double sampleRate, std::int64_t frames) const
{
    return std::make_unique<WholeRoomStream>(*this, kind, sampleRate, frames);
}

Stem mixRoomSends(std::span<const RoomSend> sends, std::int64_t frames, RoomKind kind, double sampleRate,
                  const RoomSource* room)
{
    const bool reverberant = room != nullptr && kind != RoomKind::dry;
    const auto wetOf = [reverberant](const RoomSend& send) {
        return reverberant ? roomShare(send.wet) : 0.0;
    };
    if (auto mixed = mixInPlace(sends, frames, kind, sampleRate, room, wetOf))
        return std::move(*mixed);
    if (auto mixed = mixOneInPlace(sends, frames, kind, sampleRate, room, wetOf))
        return std::move(*mixed);
    // The room's bus, from the sends before the dry sum takes their place.
    Stem bus;
    for (const RoomSend& send : sends) {
        const double w = wetOf(send);
        if (w > 0 && !send.stem->empty()) {
            if (bus.empty())
                bus = Stem::silence(frames);
            bus.addAt(*send.stem, 0, static_cast<float>(std::sqrt(w)));
        }
    }
    // Summing from silence, the first sounding send is its own scaled copy, and the sum after
    // it the same in either order.
    const auto first =
        std::find_if(sends.begin(), sends.end(), [](const RoomSend& send) { return !send.stem->empty(); });
    Stem dry;
    auto rest = sends.begin();
    if (first != sends.end() && first->stem->frames() == frames) {
        dry = std::move(*first->stem);
        const auto gain = static_cast<float>(std::sqrt(1 - wetOf(*first)));
        if (gain != 1.0f) {
            for (std::vector<float>* channel : {&dry.left, &dry.right}) {
                for (float& x : *channel)
                    x = gain * x;
            }
        }
        rest = first + 1;
    } else {
        dry = Stem::silence(frames);
    }
    for (auto send = rest; send != sends.end(); ++send) {
        if (!send->stem->empty())
            dry.addAt(*send->stem, 0, static_cast<float>(std::sqrt(1 - wetOf(*send))));
    }
    if (!bus.empty())
        dry.addAt(applyRoom(std::move(bus), kind, sampleRate, 100.0f, room), 0, 1.0f);
    return dry;
}

double roomShare(float wet)
{
    return std::isnan(wet) ? 1.0 : std::clamp(static_cast<double>(wet), 0.0, 100.0) / 100;
}

bool roomApplies(RoomKind kind, float wet, const RoomSource* room)
{
    return room != nullptr && kind != RoomKind::dry && wet > 0;
}

Stem applyRoom(Stem stem, RoomKind kind, double sampleRate, float wet, const RoomSource* room)
{
    if (!roomApplies(kind, wet, room) || stem.empty())
        return stem;
    return room->apply(std::move(stem), kind, sampleRate, wet);
}

} // namespace qv
