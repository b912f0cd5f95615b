#pragma once

#include "Audio/OfflineAudioFixture.h"
#include "ScorePlayerFixtures.h"

#include "Notation/ScorePlayheadClock.h"
#include "ScorePlayer/ScorePlayer.h"

#include <cmath>
#include <optional>

namespace qv::test {

// The player's clocks in step with the offline render: time is the fake scheduler's, host
// frame n is heard at n / rate. `readCost` makes every reading later than the one before,
// as time passes while the player works; `at` pins the time.
class OfflinePlayerTime final : public ScorePlayerTime {
public:
    explicit OfflinePlayerTime(const FakeScheduler& scheduler) : scheduler_(scheduler) {}

    double now() const override
    {
        if (at)
            return *at;
        ++reads_;
        return scheduler_.now() + readCost * static_cast<double>(reads_);
    }
    std::int64_t frameHeardAt(double seconds) const override { return std::llround(seconds * 48000.0); }
    double sampleRate() const override { return 48000.0; }

    double readCost = 0;
    std::optional<double> at;

private:
    const FakeScheduler& scheduler_;
    mutable int reads_ = 0;
};

// A drum kit of clicks: every take a single frame whose value tells the piece and take
// apart, then silence.
class ClickDrumSource final : public DrumSampleSource {
public:
    std::optional<SampleBuffer> sample(GroovePiece piece, bool accented, int take) override
    {
        ++asked;
        auto buffer = SampleBuffer::silent(48000, 2, 480);
        const float value = 0.1f * static_cast<float>(static_cast<int>(piece) + 1)
                            + 0.01f * static_cast<float>(take) + (accented ? 0.001f : 0.0f);
        buffer.channels[0][0] = value;
        buffer.channels[1][0] = value;
        return buffer;
    }
    int asked = 0;
};

class OfflinePlayerFixture : public OfflineAudioFixture {
protected:
    ScorePlayer makePlayer(BassSampleLibrary& samples,
                           std::unique_ptr<DrumSampleSource> drums = std::make_unique<ClickDrumSource>())
    {
        return ScorePlayer({hostService, samples, clock, std::move(drums),
                            std::unique_ptr<Scheduler>(scheduler), std::unique_ptr<ScorePlayerTime>(time),
                            [this] { return drumsShown; }});
    }

    void advance(double seconds) { OfflineAudioFixture::advance(seconds, *scheduler); }

    // The first frame at or after `from` that is not silent.
    std::size_t firstSound(std::size_t from) const { return firstLoudFrame(left, from, 1e-7f); }

    // Frames of silence at the head of a rendered note.
    static std::size_t headSilence(const SampleBuffer& buffer)
    {
        const auto& c = buffer.channels[0];
        return static_cast<std::size_t>(
            std::find_if(c.begin(), c.end(), [](float x) { return std::fabs(x) > 1e-7f; }) - c.begin());
    }

    FakeScheduler* scheduler = new FakeScheduler;
    OfflinePlayerTime* time = new OfflinePlayerTime(*scheduler);
    ScorePlayheadClock clock;
    bool drumsShown = true;
};

} // namespace qv::test
