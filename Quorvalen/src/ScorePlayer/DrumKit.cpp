/*
 * Reads drum takes from a source once and hands them out hit by hit as shared buffers. The kit
 * source opens its folder lazily and turns a groove piece into a struck hit, while `load` asks a
 * source for every piece, plain and accented, and files the stereo results under a string key.
 * `nextHit` and `takeCount` look that key up, so they find nothing until `load` has succeeded.
 */
#include "ScorePlayer/DrumKit.h"

#include "QuorvalenBacking/Drums/DrumHit.h"
#include "QuorvalenBacking/Samples/LoadedKit.h"

#include <cstdint>

namespace qv {

namespace {

DrumVoice kitVoice(GroovePiece piece)
{
    switch (piece) {
    case GroovePiece::kick:
        return DrumVoice::kick;
    case GroovePiece::snare:
        return DrumVoice::snare;
    case GroovePiece::hiHat:
        return DrumVoice::hatClosed;
    case GroovePiece::openHiHat:
        return DrumVoice::hatOpen;
    case GroovePiece::pedalHiHat:
        return DrumVoice::hatPedal;
    case GroovePiece::tom:
        return DrumVoice::tomMid;
    case GroovePiece::crash:
        return DrumVoice::crash;
    case GroovePiece::ride:
        return DrumVoice::ride;
    case GroovePiece::other:
        return DrumVoice::crossStick;
    }
    return DrumVoice::crossStick;
}

// A mono take, or one whose channels differ in length, has its first channel on both sides.
SampleBuffer stereo(SampleBuffer take)
{
    // The size test comes first because `channels[1]` exists only with two or more channels.
    // Channels past the second are dropped.
    const bool paired = take.channels.size() > 1 && take.channels[1].size() == take.channels[0].size();
    take.channels.resize(paired ? 2 : 1);
    if (!paired)
        take.channels.push_back(take.channels[0]);
    return take;
}

} // namespace

std::optional<SampleBuffer> BackingDrumKit::sample(GroovePiece piece, bool accented, int)
{
    // Once opened, the kit is kept, so later calls go straight to it.
    if (!kit_ && folder_)
        kit_ = LoadedKit::open(*folder_ / "tamkit");
    if (!kit_)
        return std::nullopt;
    const auto velocity = static_cast<std::uint8_t>(accented ? 122 : 96);
    const auto stem = kit_->sample(
        DrumHit::struck(0, static_cast<std::uint8_t>(midiNote(piece)), kitVoice(piece), velocity));
    if (!stem || stem->empty())
        return std::nullopt;
    SampleBuffer buffer;
    buffer.sampleRate = kit_->kit().sampleRate;
    buffer.channels = {stem->left, stem->right};
    return buffer;
}

bool DrumKit::load(DrumSampleSource& source)
{
    if (loaded_)
        return true;
    if (failed_)
        return false;
    bool any = false;
    for (const GroovePiece piece : allGroovePieces) {
        for (const bool accented : {false, true}) {
            auto& list = buffers_[key(piece, accented)];
            for (int take = 0; take < takes; ++take) {
                auto sample = source.sample(piece, accented, take);
                // Missing or empty takes are skipped, so a list may hold fewer than `takes`
                // buffers, or none.
                if (!sample || sample->channels.empty() || sample->frameCount() == 0)
                    continue;
                list.push_back(std::make_shared<const SampleBuffer>(stereo(std::move(*sample))));
                any = true;
            }
        }
    }
    loaded_ = any;
    failed_ = !any;
    // The lookups above have already created an empty list for every key.
    if (!any)
        buffers_.clear();
    return any;
}

void DrumKit::clear()
{
    // Lifting `failed_` lets the next `load` read the source again; `nextTake_` runs on.
    buffers_.clear();
    loaded_ = false;
    failed_ = false;
}

SampleBufferPtr DrumKit::nextHit(GroovePiece piece, bool accented)
{
    const auto found = buffers_.find(key(piece, accented));
    if (found == buffers_.end() || found->second.empty())
        return nullptr;
    // The modulo follows the takes really stored: with the counter at 4, a list of three gives
    // index 1 and a list of two gives index 0.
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
