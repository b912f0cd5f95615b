#pragma once

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Keys/KeysSource.h"
#include "QuorvalenBacking/Samples/DrumKitSource.h"
#include "QuorvalenBacking/Samples/RoomSource.h"
#include "Samples/EchoRoom.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

namespace qv::test {

/// A kit of short decaying clicks whose first sample tells the voice apart; counts the
/// samples asked for and remembers the brush flag.
class ClickKit final : public DrumKitSource {
public:
    void beginRender(bool withBrushes) override
    {
        brushes = withBrushes;
        ++renders;
        passed.emplace_back();
    }
    void endRender() override { brushes = false; }
    void passOver(const DrumHit& hit) override { passed.back().push_back(hit.tick); }
    std::shared_ptr<const Stem> processedSample(const DrumHit& hit, const DrumTone& tone, double) override
    {
        ++asked;
        if (hit.voice == DrumVoice::crash)
            return nullptr;
        Stem click = Stem::silence(length);
        const float level =
            static_cast<float>(std::pow(10.0, tone.shell(hit.voice).gain / 20) * hit.velocity / 127.0);
        for (std::int64_t i = 0; i < length; ++i) {
            const float v = level * (0.5f + 0.01f * static_cast<float>(hit.voice))
                            * std::pow(decay, static_cast<float>(i));
            click.left[static_cast<std::size_t>(i)] = v;
            click.right[static_cast<std::size_t>(i)] = -v;
        }
        return std::make_shared<const Stem>(std::move(click));
    }

    std::int64_t length = 400;
    float decay = 0.99f;
    int asked = 0;
    int renders = 0;
    bool brushes = false;
    /// The ticks of the hits passed over, a list per render.
    std::vector<std::vector<std::int64_t>> passed;
};

/// Sine notes held for the asked time plus 20 ms; none for MIDI 0.
class SineKeys final : public KeysSource {
public:
    std::shared_ptr<const Stem> sharedNote(int midi, int velocity, double seconds, double sampleRate) override
    {
        ++asked;
        if (midi == 0)
            return nullptr;
        const auto frames = static_cast<std::size_t>((seconds + 0.02) * sampleRate);
        const double frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        Stem note{std::vector<float>(frames), std::vector<float>(frames)};
        for (std::size_t i = 0; i < frames; ++i) {
            const auto v = static_cast<float>(
                velocity / 127.0 * 0.3
                * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate));
            note.left[i] = v;
            note.right[i] = v;
        }
        return std::make_shared<const Stem>(std::move(note));
    }
    void resetCounters() override
    {
        const std::lock_guard guard(resetLock);
        askedAtReset.push_back(asked);
    }
    std::atomic<int> asked{0};
    /// The notes asked for before each reset.
    std::vector<int> askedAtReset;
    std::mutex resetLock;
};

/// Two bars of 4/4 at 120 bpm (a bar lasts 2 s) after a one-bar count-in: kick and snare on
/// the beats, a chord on every half bar (the last ringing past the end), a count-in note per beat.
inline ArrangedParts twoBarSong()
{
    ArrangedParts parts;
    parts.division = 480;
    parts.tempo = 120;
    parts.style.id = "rock";
    parts.style.kind = StyleKind::rock;
    parts.sound.room = RoomKind::dry;
    parts.songStart = 1920;
    parts.endTick = 1920 * 3;
    parts.barStarts = {1920, 3840};
    for (std::int64_t beat = 0; beat < 12; ++beat) {
        const DrumVoice voice = beat % 2 == 0 ? DrumVoice::kick : DrumVoice::snare;
        parts.drums.push_back(DrumHit::struck(beat * 480, beat % 2 == 0 ? 36 : 38, voice, 100));
    }
    for (std::int64_t half = 0; half < 4; ++half)
        parts.comping.push_back({1920 + half * 960, 900, {60, 64, 67}, 90, "C", {}, {}});
    parts.comping.back().duration = 1100; // rings past the loop's end
    for (std::int64_t beat = 0; beat < 4; ++beat)
        parts.countInNotes.push_back({beat * 480, 240, 81, 100});
    return parts;
}

} // namespace qv::test
