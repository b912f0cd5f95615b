// Writes the percussion part of a 200-bar song with every instrument allowed, rich, in the
// busiest kits, as the arranger does once per render.
#include "QuorvalenBacking/Percussion/PercussionComposer.h"

#include <benchmark/benchmark.h>

namespace {

qv::PercussionRequest longPercussionSong(const char* style)
{
    qv::PercussionRequest request;
    for (std::int64_t bar = 0; bar < 200; ++bar) {
        // A bar of 4/4 spans 1920 ticks here, so bar 3 starts at 5760; endTick below is 384,000,
        // where the last bar ends.
        request.bars.push_back({bar * 1920, qv::Meter::fourFour, {}, bar});
    }
    request.style.id = style;
    request.style.kind = qv::styleKindNamed(style);
    request.endTick = 200 * 1920;
    request.seed = 2027;
    auto& q = request.queries;
    // Bars 0, 8, 16 and so on up to 192 open a section, 25 in all.
    q.entersSection = [](std::int64_t bar) { return bar % 8 == 0; };
    q.plays = [](std::int64_t) { return true; };
    // An empty optional for every bar: the request names no kit of its own.
    q.kit = [](std::int64_t) { return std::optional<qv::PercussionKit>{}; };
    q.isRich = [](std::int64_t) { return true; };
    // Bars 0 to 7 are normal and 8 to 15 full, then it repeats, so the energy changes exactly
    // where a section begins.
    q.energy = [](std::int64_t bar) {
        return bar % 16 < 8 ? qv::SectionEnergy::normal : qv::SectionEnergy::full;
    };
    q.instruments = [](std::int64_t) { return qv::PercussionInstrumentSet::all(); };
    q.chosenInstruments = [](std::int64_t) { return qv::PercussionInstrumentSet::all(); };
    return request;
}

// The request is built once and only read in the loop, so just the composing is timed.
void BM_PercussionPartOfALongSong(benchmark::State& state, const char* style)
{
    const qv::PercussionRequest request = longPercussionSong(style);
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::composePercussionPart(request));
    }
}

BENCHMARK_CAPTURE(BM_PercussionPartOfALongSong, funk, "funk");
BENCHMARK_CAPTURE(BM_PercussionPartOfALongSong, chaCha, "chaCha");

} // namespace
