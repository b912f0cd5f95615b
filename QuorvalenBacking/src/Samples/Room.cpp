#include "QuorvalenBacking/Samples/Room.h"

#include "Samples/RoomReverb.h"

#include <algorithm>
#include <cmath>

namespace qv::Room {

namespace {

constexpr std::array<std::string_view, 6> roomNames{"dry",       "smallRoom", "mediumRoom",
                                                    "largeHall", "plate",     "cathedral"};

} // namespace

std::string_view rawValue(Kind kind)
{
    return roomNames[static_cast<std::size_t>(kind)];
}

std::optional<Kind> kindFromRawValue(std::string_view text)
{
    for (std::size_t i = 0; i < roomNames.size(); ++i) {
        if (roomNames[i] == text) {
            return allKinds[i];
        }
    }
    return std::nullopt;
}

StereoSamples apply(const std::vector<float>& left, const std::vector<float>& right, Kind kind, double sampleRate,
                    float amount)
{
    if (kind == Kind::dry || left.empty() || !(amount > 0) || left.size() != right.size() || !(sampleRate > 0)) {
        return {left, right};
    }
    const float wet = std::min(amount, 100.0F) / 100;
    StereoSamples out{left, right};
    ReverbTank tank(settingsFor(kind), sampleRate / 2);
    tank.process(left, right, out.left, out.right, 1 - wet, wet);
    return out;
}

StereoSamples applySends(const std::vector<Send>& buses, Kind kind, double sampleRate)
{
    if (buses.empty()) {
        return {};
    }
    const std::size_t frames = buses.front().left.size();
    StereoSamples dry{std::vector<float>(frames), std::vector<float>(frames)};
    StereoSamples send{std::vector<float>(frames), std::vector<float>(frames)};
    bool anySend = false;
    for (const Send& bus : buses) {
        const float share = kind == Kind::dry ? 0.0F : !(bus.wet < 100) ? 1.0F : std::max(bus.wet, 0.0F) / 100;
        const float dryGain = std::sqrt(1 - share);
        const float sendGain = std::sqrt(share);
        const std::size_t length = std::min({frames, bus.left.size(), bus.right.size()});
        for (std::size_t j = 0; j < length; ++j) {
            dry.left[j] += bus.left[j] * dryGain;
            dry.right[j] += bus.right[j] * dryGain;
            if (share > 0) {
                send.left[j] += bus.left[j] * sendGain;
                send.right[j] += bus.right[j] * sendGain;
            }
        }
        anySend = anySend || share > 0;
    }
    if (!anySend) {
        return dry;
    }
    const StereoSamples room = apply(send.left, send.right, kind, sampleRate, 100);
    for (std::size_t j = 0; j < frames; ++j) {
        dry.left[j] += room.left[j];
        dry.right[j] += room.right[j];
    }
    return dry;
}

} // namespace qv::Room
