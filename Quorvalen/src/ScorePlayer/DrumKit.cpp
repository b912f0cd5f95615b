#include "ScorePlayer/DrumKit.h"

#include "QuorvalenPlatform/Audio/AudioFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Cuts the synthesiser's lead-in before the hit, keeping 1 ms ahead of the first frame
// that reaches a tenth of the peak, so that a hit sounds at its scheduled frame.
void trimLeadIn(SampleBuffer& buffer)
{
    float peak = 0;
    for (const auto& channel : buffer.channels)
        for (const float value : channel)
            peak = std::max(peak, std::fabs(value));
    if (!(peak > 0))
        return;
    std::size_t first = buffer.frameCount();
    for (const auto& channel : buffer.channels) {
        const auto loud = std::find_if(channel.begin(), channel.end(),
                                       [&](float value) { return std::fabs(value) >= 0.1f * peak; });
        first = std::min(first, static_cast<std::size_t>(loud - channel.begin()));
    }
    const auto keep = static_cast<std::size_t>(0.001 * buffer.sampleRate);
    const std::size_t cut = first > keep ? first - keep : 0;
    for (auto& channel : buffer.channels)
        channel.erase(channel.begin(),
                      channel.begin() + static_cast<std::ptrdiff_t>(std::min(cut, channel.size())));
}

SampleBuffer stereo(SampleBuffer take)
{
    SampleBuffer out;
    out.sampleRate = take.sampleRate;
    std::vector<float> left = std::move(take.channels[0]);
    std::vector<float> right = take.channels.size() > 1 && take.channels[1].size() == left.size()
                                   ? std::move(take.channels[1])
                                   : left;
    out.channels.push_back(std::move(left));
    out.channels.push_back(std::move(right));
    return out;
}

} // namespace

std::filesystem::path RenderedDrumKit::defaultFolder()
{
    const std::filesystem::path executable = QCoreApplication::applicationDirPath().toStdString();
    const auto beside = executable / "resources" / "drum-kit";
    std::error_code error;
    if (std::filesystem::is_directory(beside, error))
        return beside;
    return executable.parent_path() / "share" / "quorvalen" / "drum-kit";
}

std::string RenderedDrumKit::fileName(GroovePiece piece, bool accented, int take)
{
    return std::string(name(piece)) + (accented ? "-accent-" : "-plain-") + std::to_string(take + 1) + ".wav";
}

std::optional<SampleBuffer> RenderedDrumKit::sample(GroovePiece piece, bool accented, int take)
{
    auto read = AudioFile::read(folder_ / fileName(piece, accented, take));
    if (!read.buffer)
        return std::nullopt;
    trimLeadIn(*read.buffer);
    return std::move(read.buffer);
}

bool DrumKit::load(DrumSampleSource& source)
{
    if (loaded_)
        return true;
    bool any = false;
    for (const GroovePiece piece : allGroovePieces) {
        for (const bool accented : {false, true}) {
            auto& list = buffers_[key(piece, accented)];
            for (int take = 0; take < takes; ++take) {
                auto sample = source.sample(piece, accented, take);
                if (!sample || sample->channels.empty() || sample->frameCount() == 0)
                    continue;
                list.push_back(std::make_shared<const SampleBuffer>(stereo(std::move(*sample))));
                any = true;
            }
        }
    }
    loaded_ = any;
    if (!any)
        buffers_.clear();
    return any;
}

void DrumKit::clear()
{
    buffers_.clear();
    loaded_ = false;
}

SampleBufferPtr DrumKit::nextHit(GroovePiece piece, bool accented)
{
    const auto found = buffers_.find(key(piece, accented));
    if (found == buffers_.end() || found->second.empty())
        return nullptr;
    return found->second[nextTake_++ % found->second.size()];
}

std::size_t DrumKit::takeCount(GroovePiece piece, bool accented) const
{
    const auto found = buffers_.find(key(piece, accented));
    return found == buffers_.end() ? 0 : found->second.size();
}

std::string DrumKit::key(GroovePiece piece, bool accented)
{
    return std::string(name(piece)) + (accented ? "|true" : "|false");
}

} // namespace qv
