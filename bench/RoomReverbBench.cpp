// The room reverb of one three-minute stereo stem, as a full render runs it once per
// stem that has room (drums, keys, strings, percussion, the brass and guitar sends).
#include "QuorvalenBacking/Samples/Room.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RoomOfAThreeMinuteStem(benchmark::State& state, qv::Room::Kind kind)
{
    constexpr std::size_t frames = 180 * 44100;
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    for (std::size_t j = 0; j < frames; ++j) {
        // A hit every quarter note at 120 bpm, ringing down.
        const auto sinceHit = static_cast<float>(j % 22050);
        left[j] = 0.5F * (1 - sinceHit / 22050) * ((j / 7) % 2 == 0 ? 1.0F : -1.0F);
        right[j] = 0.8F * left[j];
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::Room::apply(left, right, kind, 44100, 30));
    }
}

BENCHMARK_CAPTURE(BM_RoomOfAThreeMinuteStem, mediumRoom, qv::Room::Kind::mediumRoom)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoomOfAThreeMinuteStem, cathedral, qv::Room::Kind::cathedral)
    ->Unit(benchmark::kMillisecond);

} // namespace
