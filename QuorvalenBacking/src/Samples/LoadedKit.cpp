/*
 * Chooses and loads drum samples for a render, optionally reshaping them by a drum tone.
 * beginRender and endRender bracket a render: the first makes its choices repeatable, the second
 * frees its audio. Each hit between them, played or passed over, goes through the same choice,
 * which advances a counter and a random state, so the order of hits decides which recordings are
 * heard.
 */
#include "QuorvalenBacking/Samples/LoadedKit.h"

#include "QuorvalenBacking/Samples/AudioFileReader.h"
#include "QuorvalenBacking/Samples/DrumKitMap.h"
#include "Samples/ResourceFile.h"

#include <charconv>

namespace qv {

namespace {

// The shortest text that reads back as the same double.
std::string shortestText(double value)
{
    char text[32];
    // std::to_chars writes no terminator, so the string is built up to the returned pointer. The
    // shortest form of a double takes at most 24 characters and fits the buffer.
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

} // namespace

LoadedKit::LoadedKit(SampleKit kit, std::filesystem::path directory)
    : kit_(std::move(kit)), directory_(std::move(directory))
{
}

std::shared_ptr<LoadedKit> LoadedKit::open(const std::filesystem::path& directory)
{
    const auto text = readResourceFile(directory / "kit.json");
    auto kit = text ? SampleKit::fromJson(*text) : std::nullopt;
    if (!kit) {
        return nullptr;
    }
    return std::make_shared<LoadedKit>(std::move(*kit), directory);
}

// Counters and random state restart at fixed values, so the same hits in the same order choose the
// same samples again.
void LoadedKit::beginRender(bool brushes)
{
    counters_.clear();
    rng_ = initialState;
    brushes_ = brushes;
}

void LoadedKit::endRender()
{
    brushes_ = false;
    cache_.clear();
    processed_.clear();
}

// Moves the random state on by one step and turns its top two bits into a velocity layer shift: 1
// gives 0, 2 gives +1, and both 0 and 3 give -1. From state 0 the next state is 1013904223, whose
// top bits are 0, so the shift is -1.
int LoadedKit::layerShift(std::uint32_t& state)
{
    state = state * 1664525U + 1013904223U;
    switch (state >> 30) {
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return -1;
    }
}

LoadedKit::Choice LoadedKit::choose(const DrumHit& hit)
{
    std::string_view name = DrumKitMap::name(hit);
    if (brushes_) {
        // A brush name is used only if this kit has it; otherwise the stick articulation plays.
        if (const auto brush = DrumKitMap::brushName(hit); brush && kit_.hasArticulation(*brush)) {
            name = *brush;
        }
    }
    // Counted by articulation, not by voice: with brushes, closed and semi-open hats can share one
    // rotation.
    auto counter = counters_.find(name);
    if (counter == counters_.end()) {
        counter = counters_.emplace(std::string(name), 0).first;
    }
    const std::int64_t round = counter->second++;
    return {name, round, layerShift(rng_)};
}

// Uses up the counter and the random step of a hit that is not played, so the hits after it choose
// as if it had been.
void LoadedKit::passOver(const DrumHit& hit)
{
    (void)choose(hit);
}

std::shared_ptr<const Stem> LoadedKit::sample(const DrumHit& hit)
{
    const auto [name, round, shift] = choose(hit);
    const auto file = kit_.pick(name, hit.velocity, round, shift);
    if (!file) {
        return nullptr;
    }
    // Set before the cache lookup, because processedSample builds its key from it on cached hits
    // too.
    lastFile_ = *file;
    if (auto cached = cache_.find(*file)) {
        return cached;
    }
    const auto path = resourceInside(directory_, *file);
    auto audio = path ? AudioFileReader::read(*path) : std::nullopt;
    if (!audio) {
        return nullptr;
    }
    Stem stereo{std::move(audio->left), std::move(audio->right)};
    // The file's gain is applied once, before caching, so cached audio must not be scaled by it
    // again.
    if (kit_.gains) {
        if (const auto gain = kit_.gains->find(*file); gain != kit_.gains->end() && gain->second != 1.0F) {
            for (float& value : stereo.left) {
                value *= gain->second;
            }
            for (float& value : stereo.right) {
                value *= gain->second;
            }
        }
    }
    return cache_.insert(*file, std::move(stereo));
}

std::shared_ptr<const Stem> LoadedKit::processedSample(const DrumHit& hit, const DrumTone& tone,
                                                       double sampleRate)
{
    const DrumTone::Shell& shell = tone.shell(hit.voice);
    // Called even for a neutral shell, as it advances the choice. It must also come before the
    // key, which reads lastFile_.
    auto raw = sample(hit);
    if (shell == DrumTone::Shell{} || !raw) {
        return raw;
    }
    // Every shell setting is part of the key, so a changed tone cannot return older audio; -1
    // stands for a decay that is not set.
    const std::string key = *lastFile_ + "|" + shortestText(shell.pitch) + "|"
                            + shortestText(shell.decay.value_or(-1)) + "|" + shortestText(shell.tone) + "|"
                            + shortestText(shell.gain) + "|"
                            + std::to_string(static_cast<std::int64_t>(sampleRate));
    if (auto cached = processed_.find(key)) {
        return cached;
    }
    auto [left, right] = shell.process(raw->left, raw->right, sampleRate);
    return processed_.insert(key, Stem{std::move(left), std::move(right)});
}

} // namespace qv
